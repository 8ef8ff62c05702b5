// Every shipped sound bank loads with the engine's own loader, every sound file it names included, and what the
// banks hold decoded stays small.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Bank.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/system/Resources.h"

namespace {

TEST(Content, EveryShippedBankLoadsWholeWithoutAWarning) {
    ASSERT_TRUE(engine::resources::MountContent());
    std::vector<std::string> problems;
    auto previous = engine::SetLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::INFO) problems.emplace_back(line);
    });
    {
        engine::Engine engine{{.headless = true, .fixedFrameSeconds = 0.05}};
        engine::AudioSystem audio{{.output = engine::AudioOptions::Output::VIRTUAL}};
        const auto banks = engine::resources::ListRecursive("sounds/banks", ".xml");
        EXPECT_FALSE(banks.empty());
        for (const auto& bank : banks)
            EXPECT_TRUE(audio.LoadBank(std::filesystem::path(bank).stem().string(), engine::BankLoad::IMMEDIATE))
                << bank;
    }
    engine::SetLogSink(std::move(previous));
    for (const auto& problem : problems) ADD_FAILURE() << problem;
}

// The banks are held from start-up to the end, in the world and on the board alike: a long sound that is not
// streamed would count against the game's peak memory wherever it is.
constexpr std::int64_t MOST_DECODED_BYTES = 4 << 20;

TEST(Content, TheSoundsThatBanksHoldDecodedStayWithinTheirBudget) {
    ASSERT_TRUE(engine::resources::MountContent());
    std::int64_t decoded = 0;
    std::vector<std::string> counted;
    for (const auto& file : engine::resources::ListRecursive("sounds/banks", ".xml")) {
        const auto text = engine::resources::ReadText(file);
        ASSERT_TRUE(text) << file;
        const auto bank = engine::ParseBank(*text, file);
        ASSERT_TRUE(bank) << file;
        for (const auto& event : bank->events) {
            if (event.stream) continue;
            for (const auto& layer : event.layers)
                for (const auto& sound : layer.sounds) {
                    if (std::ranges::find(counted, sound.file) != counted.end()) continue;
                    counted.push_back(sound.file);
                    auto bytes = engine::resources::Read(sound.file, true);
                    ASSERT_TRUE(bytes) << sound.file;
                    std::string error;
                    const auto decodedSound = engine::SoundFile::Decode(std::move(*bytes), error);
                    ASSERT_TRUE(decodedSound) << sound.file << ": " << error;
                    decoded += decodedSound->Frames() * decodedSound->Channels() *
                               static_cast<std::int64_t>(sizeof(std::int16_t));
                }
        }
    }
    EXPECT_FALSE(counted.empty());
    EXPECT_LE(decoded, MOST_DECODED_BYTES) << "stream the longer sounds that seldom play";
}

} // namespace
