#include "services/DataPrivacy.h"

#include "engine/core/Routine.h"

namespace services {
namespace {

std::unique_ptr<DataPrivacy>& Installed() {
    static std::unique_ptr<DataPrivacy> service;
    return service;
}

engine::Routine FailNextFrame(std::function<void(std::string)> failed) {
    co_await engine::NextFrame{};
    if (failed) failed(LocalDataPrivacy::NO_PAGE);
}

} // namespace

DataPrivacy& DataPrivacy::Get() {
    auto& service = Installed();
    if (!service) service = std::make_unique<LocalDataPrivacy>();
    return *service;
}

void DataPrivacy::Install(std::unique_ptr<DataPrivacy> service) {
    Installed() = std::move(service);
}

void LocalDataPrivacy::RequestPageAddress(const engine::Object& owner, std::function<void(std::string)> /*found*/,
                                          std::function<void(std::string)> failed) {
    engine::StartRoutine(owner, FailNextFrame(std::move(failed)));
}

} // namespace services
