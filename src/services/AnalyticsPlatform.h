// The analytics platform: named events with typed parameters, the screen being shown, and a check at start-up
// that it can work at all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {
class Object;
}

namespace services {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

enum class DependencyStatus { AVAILABLE, UNAVAILABLE };

class AnalyticsPlatform {
public:
    virtual ~AnalyticsPlatform() = default;

    /// Answers on the main thread in a later frame, never inside the call, and not at all once `owner` is gone.
    virtual void CheckAndFixDependencies(const engine::Object& owner, std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) = 0;

    /// The platform the game talks to: the local one unless another was installed.
    static AnalyticsPlatform& Get();
    /// Installs a platform (a test's); null brings back a new local one.
    static void Install(std::unique_ptr<AnalyticsPlatform> platform);
};

/// Needs no account and no network: every event and screen is appended to a bounded file of JSON lines in the
/// data folder, which nothing sends anywhere.
class LocalAnalyticsPlatform : public AnalyticsPlatform {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    void CheckAndFixDependencies(const engine::Object& owner, std::function<void(DependencyStatus)> done) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) override;

    /// Makes the next checks answer UNAVAILABLE, as a broken installation would.
    void FailDependencyCheck(bool fail) { failCheck = fail; }

private:
    bool failCheck = false;
};

} // namespace services
