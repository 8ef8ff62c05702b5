// Keeps the log lines written while it lives, so that a test can check what was reported.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Harrowfen::Utils::testing {

class LogWatch {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
        friend bool operator==(const Line&, const Line&) = default;
    };

    LogWatch() {
        engine::SetLogQuiet(true);
        previous = engine::SetLogSink(
            [this](engine::LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogWatch() { engine::SetLogSink(std::move(previous)); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    /// The lines so far, taken.
    std::vector<Line> Take() { return std::exchange(lines, {}); }
    /// The texts of the lines at a level, taken with all the others.
    std::vector<std::string> Take(engine::LogLevel level) {
        std::vector<std::string> texts;
        for (auto& line : Take())
            if (line.level == level) texts.push_back(std::move(line.text));
        return texts;
    }

private:
    std::vector<Line> lines;
    engine::LogSink previous;
};

} // namespace Harrowfen::Utils::testing
