// Analytics events: a name and typed parameters in a fixed order, sent to the analytics platform with the
// parameters that describe the player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/AnalyticsPlatform.h"

namespace brindlemoor {

/// One parameter; its constructor decides the type the platform receives.
struct FirebaseParam {
    FirebaseParam(std::string name, std::string_view text) : parameter{std::move(name), std::string(text)} {}
    FirebaseParam(std::string name, const char* text) : parameter{std::move(name), std::string(text ? text : "")} {}
    FirebaseParam(std::string name, std::int64_t number) : parameter{std::move(name), number} {}
    FirebaseParam(std::string name, int number) : parameter{std::move(name), std::int64_t{number}} {}
    FirebaseParam(std::string name, double number) : parameter{std::move(name), number} {}
    FirebaseParam(std::string name, float number) : parameter{std::move(name), double{number}} {}
    /// A flag goes as the integer 1 or 0.
    FirebaseParam(std::string name, bool flag) : parameter{std::move(name), std::int64_t{flag ? 1 : 0}} {}

    services::AnalyticsParameter parameter;
};

/// Each event class fills the name and its own parameters in its constructor; the sender then calls Send.
class BaseEvent {
public:
    /// The platform takes no more parameters than this with one event.
    static constexpr std::size_t MAX_PARAMETERS = 25;

    /// True when the event went to the platform; false, with a warning, when it has no name or no parameters of
    /// its own.
    bool Send() const;

    const std::vector<FirebaseParam>& Data() const { return data; }

protected:
    BaseEvent(std::string eventName, std::vector<FirebaseParam> data)
        : eventName(std::move(eventName)), data(std::move(data)) {}

    std::string eventName;
    std::vector<FirebaseParam> data;
};

/// The parameters every event ends with, as far as they can be known now.
void AppendCommonParameters(std::vector<services::AnalyticsParameter>& parameters);

} // namespace brindlemoor
