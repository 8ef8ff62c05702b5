/*
 * Serves the shared store page, whose local form hands any address to the system and returns
 * whether it could be opened.
 */
#include "services/StorePage.h"

#include "engine/system/OpenAddress.h"
#include "services/Installed.h"

namespace services {
StorePage& StorePage::Get() {
    return detail::Installed<StorePage, LocalStorePage>::Get();
}

// Replacing the service destroys the one before, so a reference from Get must not be kept across
// this call.
void StorePage::Install(std::unique_ptr<StorePage> store) {
    detail::Installed<StorePage, LocalStorePage>::Install(std::move(store));
}

bool LocalStorePage::Open(std::string_view address) {
    return engine::OpenAddress(address);
}

} // namespace services
