// The one instance of a platform service that the game talks to: the local form, made on first use, unless another
// (a test's) was installed.
#pragma once

#include <memory>

namespace services::detail {

template <typename Service, typename Local>
class Installed {
public:
    static Service& Get() {
        auto& service = Slot();
        if (!service) service = std::make_unique<Local>();
        return *service;
    }
    /// Null brings back a new local one at the next `Get`.
    static void Install(std::unique_ptr<Service> service) { Slot() = std::move(service); }

private:
    static std::unique_ptr<Service>& Slot() {
        static std::unique_ptr<Service> service;
        return service;
    }
};

} // namespace services::detail
