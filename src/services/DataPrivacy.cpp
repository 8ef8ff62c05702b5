/*
 * Serves the shared data page service, whose local form answers every request with a failure one
 * frame later, through a routine tied to the owner.
 */
#include "services/DataPrivacy.h"

#include "engine/core/Routine.h"
#include "services/Installed.h"

namespace services {
namespace {

// The callback is held by value across the wait, and an empty one is allowed: the request then
// ends silently.
engine::Routine FailNextFrame(std::function<void(std::string)> failed) {
    co_await engine::NextFrame{};
    if (failed) failed(LocalDataPrivacy::NO_PAGE);
}

} // namespace

DataPrivacy& DataPrivacy::Get() {
    return detail::Installed<DataPrivacy, LocalDataPrivacy>::Get();
}

void DataPrivacy::Install(std::unique_ptr<DataPrivacy> service) {
    detail::Installed<DataPrivacy, LocalDataPrivacy>::Install(std::move(service));
}

void LocalDataPrivacy::RequestPageAddress(const engine::Object& owner, std::function<void(std::string)> /*found*/,
                                          std::function<void(std::string)> failed) {
    engine::StartRoutine(owner, FailNextFrame(std::move(failed)));
}

} // namespace services
