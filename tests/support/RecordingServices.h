// Stand-ins for the device's mail composer and store page, and for the offers service, that keep what they are
// asked to do.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Routine.h"
#include "services/MailComposer.h"
#include "services/OffersService.h"
#include "services/StorePage.h"

namespace brindlemoor::testing {

/// With a composer, each mail is kept and the composer closes in the next frame, as a player sending it would.
class RecordingMail : public services::MailComposer {
public:
    explicit RecordingMail(bool composer) : composer(composer) {}
    bool CanSendMail() const override { return composer; }
    void Compose(const engine::Object& owner, const services::Mail& mail, std::function<void()> closed) override {
        composed.push_back(mail);
        engine::StartRoutine(owner, CloseNextFrame(std::move(closed)));
    }
    bool OpenMailLink(std::string_view link) override {
        links.emplace_back(link);
        return true;
    }

    bool composer;
    std::vector<services::Mail> composed;
    std::vector<std::string> links;

private:
    static engine::Routine CloseNextFrame(std::function<void()> closed) {
        co_await engine::NextFrame{};
        closed();
    }
};

class RecordingStore : public services::StorePage {
public:
    bool Open(std::string_view address) override {
        opened.emplace_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

/// Keeps each report as a line of text ("consume COIN 300 TASK_RUSH 1 rush_task_book"), or fails every one.
class RecordingOffers : public services::OffersService {
public:
    RecordingOffers(std::vector<std::string>& reports, bool fail) : reports(reports), fail(fail) {}
    void ReportPurchase(std::string_view productId, double localizedPrice, std::string_view isoCurrencyCode,
                        std::string_view transactionId, std::string_view receipt) override {
        Keep(fmt::format("purchase {} {:.2f} {} {} {}", productId, localizedPrice, isoCurrencyCode, transactionId,
                         receipt.empty() ? "no-receipt" : "receipt"));
    }
    void ReportAcquisition(std::string_view currency, std::int64_t amount, std::string_view item, std::int64_t count,
                           std::string_view place) override {
        Keep(fmt::format("acquire {} {} {} {} {}", currency, amount, item, count, place));
    }
    void ReportConsumption(std::string_view currency, std::int64_t amount, std::string_view item, std::int64_t count,
                           std::string_view place) override {
        Keep(fmt::format("consume {} {} {} {} {}", currency, amount, item, count, place));
    }

private:
    void Keep(std::string line) {
        if (fail) throw std::runtime_error("the service is down");
        reports.push_back(std::move(line));
    }

    std::vector<std::string>& reports;
    bool fail;
};

} // namespace brindlemoor::testing
