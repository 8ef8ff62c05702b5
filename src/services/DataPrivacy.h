// The analytics platform's page where players see and manage the data it holds about them.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Object;
}

namespace services {

class DataPrivacy {
public:
    virtual ~DataPrivacy() = default;

    /// Asks for the address of the player's data page. Exactly one of the two is called, on the main thread in a
    /// later frame, while `owner` lives: `found` with the address, or `failed` with the reason. The address comes
    /// from outside and is not to be trusted.
    virtual void RequestPageAddress(const engine::Object& owner, std::function<void(std::string)> found,
                                    std::function<void(std::string)> failed) = 0;

    /// The service the game uses: the local one unless another was installed.
    static DataPrivacy& Get();
    /// Installs a service (a test's); null brings back a new local one.
    static void Install(std::unique_ptr<DataPrivacy> service);
};

/// The local analytics platform keeps its records on the device and has no page: every request fails.
class LocalDataPrivacy : public DataPrivacy {
public:
    static constexpr const char* NO_PAGE = "the local analytics platform has no data page";

    void RequestPageAddress(const engine::Object& owner, std::function<void(std::string)> found,
                            std::function<void(std::string)> failed) override;
};

} // namespace services
