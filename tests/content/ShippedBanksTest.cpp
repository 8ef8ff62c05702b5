// Every shipped sound bank loads with the engine's own loader, every sound file it names included.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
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

} // namespace
