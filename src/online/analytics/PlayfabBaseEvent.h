// Player events for the backend: a name and a body of named values, delivered through the analytics hub's queue.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace brindlemoor {

class PlayfabBaseEvent {
public:
    using Value = std::variant<std::string, int, float>;
    /// Named values in the order they were given.
    using Body = std::vector<std::pair<std::string, Value>>;

    PlayfabBaseEvent(std::string id, Body data) : id(std::move(id)), data(std::move(data)) {}

    const std::string& Id() const { return id; }
    const Body& Data() const { return data; }

    /// Hands the event to the hub; dropped when there is no hub.
    void Send() const;

private:
    std::string id;
    Body data;
};

/// A store purchase as the backend records it.
class TransactionPlayfabEvent : public PlayfabBaseEvent {
public:
    TransactionPlayfabEvent(int coinChange, std::string_view localCurrencyType, float localCurrencyCost,
                            std::string_view productId, std::string_view contextOfOffer, std::string_view receiptId);
};

} // namespace brindlemoor
