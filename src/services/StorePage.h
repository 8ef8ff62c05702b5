// The platform store's page of the game, where players rate it.
#pragma once

#include <memory>
#include <string_view>

namespace services {

class StorePage {
public:
    virtual ~StorePage() = default;

    /// Opens the store at a page of its own addresses ("market://details?id=..."); false when it cannot.
    virtual bool Open(std::string_view address) = 0;

    /// The store the game uses: the local one unless another was installed.
    static StorePage& Get();
    /// Installs a store (a test's); null brings back a new local one.
    static void Install(std::unique_ptr<StorePage> store);
};

/// The desktop has no store: only a web address opens, in the system's browser, and a store's own address fails.
class LocalStorePage : public StorePage {
public:
    bool Open(std::string_view address) override;
};

} // namespace services
