#include "services/MailComposer.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/system/OpenAddress.h"

namespace services {
namespace {

std::unique_ptr<MailComposer>& Installed() {
    static std::unique_ptr<MailComposer> composer;
    return composer;
}

engine::Routine CloseNextFrame(std::function<void()> closed) {
    co_await engine::NextFrame{};
    if (closed) closed();
}

} // namespace

MailComposer& MailComposer::Get() {
    auto& composer = Installed();
    if (!composer) composer = std::make_unique<LocalMailComposer>();
    return *composer;
}

void MailComposer::Install(std::unique_ptr<MailComposer> composer) {
    Installed() = std::move(composer);
}

void LocalMailComposer::Compose(const engine::Object& owner, const Mail& /*mail*/, std::function<void()> closed) {
    engine::LogWarning("$Mail# This device has no mail composer: nothing was sent");
    engine::StartRoutine(owner, CloseNextFrame(std::move(closed)));
}

bool LocalMailComposer::OpenMailLink(std::string_view link) {
    return engine::OpenAddress(link);
}

} // namespace services
