/*
 * Writes a line to stderr with its level's prefix, then passes it without the prefix to the sink,
 * if one is set.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

bool& Quiet() {
    static bool quiet = false;
    return quiet;
}

} // namespace

void Log(LogLevel level, std::string_view line) {
    if (level != LogLevel::INFO || !Quiet()) {
        // Indexed by the level's value, so the prefixes must stay in the order of LogLevel.
        static constexpr const char* PREFIX[] = {"", "warning: ", "error: "};
        std::fprintf(stderr, "%s%.*s\n", PREFIX[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
    }
    if (Sink()) Sink()(level, line);
}

LogSink SetLogSink(LogSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

void SetLogQuiet(bool quiet) {
    Quiet() = quiet;
}

} // namespace engine
