#include "services/OffersService.h"

#include <nlohmann/json.hpp>

#include "services/LocalRecord.h"

namespace services {
namespace {

std::unique_ptr<OffersService>& Installed() {
    static std::unique_ptr<OffersService> service;
    return service;
}

} // namespace

OffersService& OffersService::Get() {
    auto& service = Installed();
    if (!service) service = std::make_unique<LocalOffersService>();
    return *service;
}

void OffersService::Install(std::unique_ptr<OffersService> service) {
    Installed() = std::move(service);
}

void LocalOffersService::ReportConsumption(std::string_view currency, std::int64_t amount, std::string_view item,
                                           std::int64_t count, std::string_view place) {
    detail::AppendLocalRecord(
        FILE_NAME,
        {{"consume",
          {{"currency", currency}, {"amount", amount}, {"item", item}, {"count", count}, {"place", place}}}});
}

} // namespace services
