#include "services/StorePage.h"

#include "engine/system/OpenAddress.h"

namespace services {
namespace {

std::unique_ptr<StorePage>& Installed() {
    static std::unique_ptr<StorePage> store;
    return store;
}

} // namespace

StorePage& StorePage::Get() {
    auto& store = Installed();
    if (!store) store = std::make_unique<LocalStorePage>();
    return *store;
}

void StorePage::Install(std::unique_ptr<StorePage> store) {
    Installed() = std::move(store);
}

bool LocalStorePage::Open(std::string_view address) {
    return engine::OpenAddress(address);
}

} // namespace services
