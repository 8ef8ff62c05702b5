/*
 * Serves the shared mail composer, whose local form never shows one: Compose logs a warning,
 * ignores the mail and reports itself closed a frame later, while OpenMailLink passes the link to
 * the system and returns whether that worked.
 */
#include "services/MailComposer.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/system/OpenAddress.h"
#include "services/Installed.h"

namespace services {
namespace {

// An empty `closed` is allowed. The wait keeps the callback from running inside Compose, so a
// caller can finish its own set-up first.
engine::Routine CloseNextFrame(std::function<void()> closed) {
    co_await engine::NextFrame{};
    if (closed) closed();
}

} // namespace

MailComposer& MailComposer::Get() {
    return detail::Installed<MailComposer, LocalMailComposer>::Get();
}

void MailComposer::Install(std::unique_ptr<MailComposer> composer) {
    detail::Installed<MailComposer, LocalMailComposer>::Install(std::move(composer));
}

void LocalMailComposer::Compose(const engine::Object& owner, const Mail& /*mail*/, std::function<void()> closed) {
    engine::LogWarning("$Mail# This device has no mail composer: nothing was sent");
    engine::StartRoutine(owner, CloseNextFrame(std::move(closed)));
}

bool LocalMailComposer::OpenMailLink(std::string_view link) {
    return engine::OpenAddress(link);
}

} // namespace services
