/*
 * Serves the game one shared analytics platform, by default a local form that turns each event or
 * screen into one JSON record. LogEvent and SetCurrentScreen build the record and pass it at once
 * to AppendLocalRecord, so nothing is held in memory between calls. The dependency check writes
 * nothing and answers a frame later through a routine tied to its owner.
 */
#include "services/AnalyticsPlatform.h"

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "services/Installed.h"
#include "services/LocalRecord.h"

namespace services {
namespace {

// Both parameters are taken by value, so the suspended routine owns them once the caller has
// returned. `done` is called unchecked and must not be empty.
engine::Routine AnswerNextFrame(std::function<void(DependencyStatus)> done, DependencyStatus status) {
    co_await engine::NextFrame{};
    done(status);
}

} // namespace

AnalyticsPlatform& AnalyticsPlatform::Get() {
    return detail::Installed<AnalyticsPlatform, LocalAnalyticsPlatform>::Get();
}

void AnalyticsPlatform::Install(std::unique_ptr<AnalyticsPlatform> platform) {
    detail::Installed<AnalyticsPlatform, LocalAnalyticsPlatform>::Install(std::move(platform));
}

void LocalAnalyticsPlatform::CheckAndFixDependencies(const engine::Object& owner,
                                                     std::function<void(DependencyStatus)> done) {
    // The status is picked here, not when it is delivered: a FailDependencyCheck before the next
    // frame only affects later checks.
    engine::StartRoutine(owner, AnswerNextFrame(std::move(done), failCheck ? DependencyStatus::UNAVAILABLE
                                                                           : DependencyStatus::AVAILABLE));
}

void LocalAnalyticsPlatform::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // The ordered object keeps parameters in the order given; a name given twice keeps its first
    // place and takes the last value.
    auto values = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    detail::AppendLocalRecord(FILE_NAME, {{"event", name}, {"parameters", std::move(values)}});
}

void LocalAnalyticsPlatform::SetCurrentScreen(std::string_view screenName, std::string_view screenClass) {
    detail::AppendLocalRecord(FILE_NAME, {{"screen", screenName}, {"screenClass", screenClass}});
}

} // namespace services
