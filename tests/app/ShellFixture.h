// The real shell in a headless engine on a simulated clock, in a temporary home: it boots from "PreloadScene",
// closes as a player closes the window, and starts again later.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/save/SaveFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/system/Folders.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "engine/system/TestSupport.h"
#include "levels/play/ControllerLocal.h"
#include "quests/CanyonQuests.h"
#include "services/AnalyticsPlatform.h"

namespace brindlemoor::testing {

/// 2026-01-01 00:00 UTC.
inline constexpr engine::Ticks START_TICKS = 639'028'224'000'000'000;
inline constexpr double FRAME_SECONDS = 1.0 / 60;

/// The analytics platform of a test: it keeps what it is told.
class RecordingAnalytics : public services::AnalyticsPlatform {
public:
    struct Event {
        std::string name;
        std::vector<services::AnalyticsParameter> parameters;

        const services::AnalyticsParameter* Find(std::string_view parameter) const {
            for (const auto& entry : parameters)
                if (entry.name == parameter) return &entry;
            return nullptr;
        }
        std::optional<std::int64_t> Int(std::string_view parameter) const {
            const auto* entry = Find(parameter);
            if (!entry || !std::holds_alternative<std::int64_t>(entry->value)) return std::nullopt;
            return std::get<std::int64_t>(entry->value);
        }
        std::optional<std::string> Text(std::string_view parameter) const {
            const auto* entry = Find(parameter);
            if (!entry || !std::holds_alternative<std::string>(entry->value)) return std::nullopt;
            return std::get<std::string>(entry->value);
        }
    };

    explicit RecordingAnalytics(std::shared_ptr<std::vector<Event>> events) : events(std::move(events)) {}

    void CheckAndFixDependencies(const engine::Object& owner,
                                 std::function<void(services::DependencyStatus)> done) override {
        local.FailDependencyCheck(failCheck);
        local.CheckAndFixDependencies(owner, std::move(done));
    }
    void LogEvent(std::string_view name, std::span<const services::AnalyticsParameter> parameters) override {
        events->push_back({std::string(name), {parameters.begin(), parameters.end()}});
    }
    void SetCurrentScreen(std::string_view, std::string_view) override {}

    bool failCheck = false;

private:
    std::shared_ptr<std::vector<Event>> events;
    services::LocalAnalyticsPlatform local;
};

class Shell {
public:
    /// With `story`, the canyon plays its story; otherwise it has no quests, and nothing takes the screen from the
    /// test.
    explicit Shell(bool story = false) : noStory(story ? nullptr : std::make_unique<NoStory>()) {
        engine::SetFolders(home / "data", home / "cache");
        ReloadPrefs();
        // The shell's tests start after the first start's film, which has tests of its own.
        Prefs().SetInt("IntroViewed", 1);
        Prefs().Save();
        auto platform = std::make_unique<RecordingAnalytics>(events);
        analytics = platform.get();
        services::AnalyticsPlatform::Install(std::move(platform));
    }
    ~Shell() {
        engine.reset();
        services::AnalyticsPlatform::Install(nullptr);
        ReloadPrefs();
        engine::SetFolders({}, {});
    }
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    /// Starts the program and runs it until the first world is open; false when it never got there.
    bool Boot(int maxFrames = 600) {
        Start();
        engine::Scenes::Load("PreloadScene");
        return RunUntil([] { return Booted(); }, maxFrames);
    }

    static bool Booted() {
        const Controller* controller = Controller::Instance();
        return controller && controller->Inited() && !controller->IsOpeningScene() && ControllerLocal::Instance();
    }

    /// An engine at the current moment, with the content mounted, and nothing loaded.
    void Start() {
        ReloadPrefs();
        Controller::introProgress = nextIntroProgress;
        nextIntroProgress = -1;
        engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{.headless = true, .fixedFrameSeconds = FRAME_SECONDS, .seed = 7, .startTicks = now});
        EXPECT_TRUE(engine::resources::MountContent());
    }

    template <typename Condition>
    bool RunUntil(Condition condition, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }
    void RunSeconds(double seconds) { Step(static_cast<int>(seconds / FRAME_SECONDS + 0.5)); }

    /// Closes the window: the pause hooks run, and the program ends.
    void Close() {
        if (!engine) return;
        engine->Pause(true);
        now = engine::Time::NowTicks();
        engine.reset();
    }

    /// Closes the game and starts it again `secondsAway` later.
    bool Restart(double secondsAway = 60) {
        Close();
        now += static_cast<engine::Ticks>(secondsAway * engine::Time::TICKS_PER_SECOND);
        return Boot();
    }

    Model& GetModel() const { return *Controller::Model(); }
    Controller& GetController() const { return *Controller::Instance(); }

    std::vector<const RecordingAnalytics::Event*> EventsNamed(std::string_view name) const {
        std::vector<const RecordingAnalytics::Event*> found;
        for (const auto& event : *events)
            if (event.name == name) found.push_back(&event);
        return found;
    }
    std::vector<RecordingAnalytics::Event>& Events() { return *events; }

    std::filesystem::path SavePath() const { return engine::DataFolder() / SaveFile::SAVE_FILE; }
    engine::Ticks Now() const { return engine ? engine::Time::NowTicks() : now; }

    /// The intro's progress for the next start, as a first viewing of the intro leaves it.
    int nextIntroProgress = -1;
    engine::testing::LogRecorder log;
    std::unique_ptr<NoStory> noStory;
    engine::testing::TemporaryFolder home;
    RecordingAnalytics* analytics = nullptr;

private:
    std::shared_ptr<std::vector<RecordingAnalytics::Event>> events =
        std::make_shared<std::vector<RecordingAnalytics::Event>>();
    std::unique_ptr<engine::Engine> engine;
    engine::Ticks now = START_TICKS;
};

} // namespace brindlemoor::testing
