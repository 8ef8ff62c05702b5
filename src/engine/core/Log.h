// The one log of the program: lines on stderr, and a sink that tests can watch.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { INFO, WARNING, ERROR };

/// Writes one line. Channels are part of the text ("$Model# Game Saved").
void Log(LogLevel level, std::string_view line);

/// Receives every line after it is written; a test uses it to fail on errors. Returns the previous sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
LogSink SetLogSink(LogSink sink);

/// Quiet mode keeps INFO lines off stderr (tests, tools); the sink still sees them.
void SetLogQuiet(bool quiet);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::INFO, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::WARNING, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::ERROR, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace engine
