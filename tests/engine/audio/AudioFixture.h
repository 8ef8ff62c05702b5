// A headless engine on a simulated clock with the audio system open, content read from a folder of the test's own
// (with the sample sounds copied in), every mixed sample kept, and the log watched.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"

namespace engine::testing {

constexpr double AUDIO_FRAME_SECONDS = 0.05;
/// The root mean square of the sample tone, a sine at half scale.
constexpr float TONE_LEVEL = 0.5f / 1.41421356f;
constexpr double TONE_SECONDS = 0.5;

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture()
        : engine(EngineOptions{.headless = true, .fixedFrameSeconds = AUDIO_FRAME_SECONDS, .seed = 3}),
          folder(MakeFolder()) {
        SetLogQuiet(true);
        previous = SetLogSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::INFO ? infos : problems).emplace_back(line);
        });
        // The sample sounds, as the content build made them.
        resources::MountContent();
        for (const char* sound : {"sounds/sample/tone.ogg", "sounds/sample/chime.ogg"}) {
            const auto bytes = resources::Read(sound);
            if (!bytes) throw std::runtime_error("the content has not been built");
            Write(sound, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        }
        resources::MountContent(folder.string());
        Content::SetSource(Content::FolderSource(folder.string()));
        // The first frame lasts no time; every later one lasts a frame.
        engine.Step();
    }

    ~AudioFixture() override {
        audio.reset();
        Scenes::UnloadAll();
        resources::MountContent();
        Content::SetSource(Content::FolderSource(
            (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content").string()));
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        SetLogSink(std::move(previous));
        SetLogQuiet(false);
    }

    /// Writes a file of the content, such as a bank or a template.
    void Write(const std::string& path, std::string_view text) {
        const auto file = folder / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    /// Opens the audio system; on this simulated clock its output is virtual unless asked otherwise. A virtual
    /// output mixes on this thread, into `mixed`.
    AudioSystem& Open(AudioOptions options = {}) {
        if (options.output != AudioOptions::Output::DEVICE)
            options.onMix = [this](std::span<const float> block) {
                mixed.insert(mixed.end(), block.begin(), block.end());
            };
        audio = std::make_unique<AudioSystem>(std::move(options));
        return *audio;
    }

    /// Writes a bank and loads it at once.
    void LoadBank(const std::string& name, std::string_view text) {
        Write(BankPath(name), text);
        ASSERT_TRUE(audio->LoadBank(name, BankLoad::IMMEDIATE));
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    void Run(double seconds) { Steps(static_cast<int>(std::lround(seconds / AUDIO_FRAME_SECONDS))); }

    /// The root mean square of each channel over the next frame, skipping the few milliseconds in which a
    /// change fades in.
    std::pair<float, float> NextFrameLevels() {
        mixed.clear();
        Steps(1);
        double sums[2] = {0, 0};
        const std::size_t first = 2 * Mixer::RAMP_FRAMES;
        EXPECT_GT(mixed.size(), first) << "nothing was mixed";
        if (mixed.size() <= first) return {-1, -1};
        for (std::size_t i = first; i < mixed.size(); ++i) sums[i % 2] += double(mixed[i]) * mixed[i];
        const double frames = static_cast<double>(mixed.size() - first) / 2;
        return {static_cast<float>(std::sqrt(sums[0] / frames)), static_cast<float>(std::sqrt(sums[1] / frames))};
    }
    float NextFrameLevel() { return NextFrameLevels().first; }

    std::vector<std::string> TakeProblems() { return std::exchange(problems, {}); }

    Engine engine;
    std::filesystem::path folder;
    std::unique_ptr<AudioSystem> audio;
    std::vector<float> mixed;
    std::vector<std::string> infos;
    std::vector<std::string> problems;

private:
    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-audio-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        return pattern;
    }

    LogSink previous;
};

} // namespace engine::testing
