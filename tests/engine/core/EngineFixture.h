// A headless engine on a simulated clock, with the log watched.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::testing {

constexpr double FRAME_SECONDS = 0.1;

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : engine(EngineOptions{.headless = true, .fixedFrameSeconds = FRAME_SECONDS, .seed = 7}) {
        SetLogQuiet(true);
        previous = SetLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::ERROR) errors.emplace_back(line);
        });
    }
    ~EngineFixture() override { SetLogSink(std::move(previous)); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }

    /// The errors logged so far, taken: a test that expects none checks that this is empty.
    std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

    Engine engine;
    std::vector<std::string> errors;

private:
    LogSink previous;
};

} // namespace engine::testing
