// Stand-ins for the device's mail composer and store page that keep what they are asked to do.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "services/MailComposer.h"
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

} // namespace brindlemoor::testing
