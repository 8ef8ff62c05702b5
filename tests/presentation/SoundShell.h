// The real shell with its audio system open on a virtual output and the shipped banks, and the world's emitters
// handed over as a world scene hands them.
#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "app/Model.h"
#include "app/ShellFixture.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/system/ZipWriter.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/loading/LoadingScreen.h"

namespace brindlemoor::testing {

class SoundShell : public ::testing::Test {
protected:
    void SetUp() override {
        shell.Start();
        audio.emplace(engine::AudioOptions{.output = engine::AudioOptions::Output::VIRTUAL});
        engine::Scenes::Load("PreloadScene");
        ASSERT_TRUE(shell.RunUntil(Shell::Booted));
        ASSERT_TRUE(shell.RunUntil([] { return !Controller::Loading()->ActiveLoader(); })) << "the splash stays";
        // The world's own controller starts the one-second tick.
        shell.GetModel().WorldLoaded();
    }
    void TearDown() override {
        audio.reset();
        shell.Close();
    }

    AudioManager& Manager() const { return *Controller::AudioManager(); }

    /// The world scene's emitters, handed over as a world hands them. Without `banksNow` the music comes from a
    /// bank of its own that is still loading.
    void HandOverWorld(bool banksNow = true) {
        engine::Node& root = engine::Scenes::Active()->AddRoot("WorldSound");
        music = &root.AddChild("Music").AddComponent<engine::AudioEmitter>();
        music->SetEvent(banksNow ? "event:/Music/Canyon" : "event:/Test/Music");
        if (!banksNow) {
            engine::resources::MountPackage("test-music", engine::testing::MakeZip({{"sounds/banks/TestMusic.xml", R"(
<Bank>
  <Event path="event:/Test/Music" bus="bus:/MusicBus" loop="true" stream="true">
    <Sound file="sounds/music/canyon.ogg"/>
    <Layer><Sound file="sounds/music/levels.ogg"/></Layer>
  </Event>
</Bank>)"}}));
            audio->LoadBank("TestMusic", engine::BankLoad::OVER_FRAMES);
            engine::resources::UnmountPackage("test-music");
        }
        ambience = &root.AddChild("Ambience").AddComponent<engine::AudioEmitter>();
        ambience->SetEvent("event:/Ambience/Canyon");
        snapshot = &root.AddChild("Snapshot").AddComponent<engine::AudioEmitter>();
        snapshot->SetEvent("snapshot:/World");
        snapshot->SetParameter(AudioManager::FOOTSTEPS_PARAMETER, 0);
        for (const char* bank : {"Music", "Canyon"}) audio->LoadBank(bank, engine::BankLoad::IMMEDIATE);
        Manager().InitWorld(music, ambience, snapshot, nullptr);
    }

    std::vector<std::pair<std::string, std::string>> Reports() const {
        std::vector<std::pair<std::string, std::string>> reports;
        for (const auto* event : shell.EventsNamed("setting_change"))
            reports.emplace_back(event->Text("setting").value_or(""), event->Text("new_value").value_or(""));
        return reports;
    }

    bool BusMuted(std::string_view path) { return audio->GetBus(path).IsMuted(); }

    Shell shell;
    std::optional<engine::AudioSystem> audio;
    engine::AudioEmitter* music = nullptr;
    engine::AudioEmitter* ambience = nullptr;
    engine::AudioEmitter* snapshot = nullptr;
};

} // namespace brindlemoor::testing
