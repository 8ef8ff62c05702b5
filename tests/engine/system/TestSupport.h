// Small helpers shared by the system layer's tests.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

/// A fresh folder, removed with everything in it at the end of the test.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

private:
    std::filesystem::path path;
};

/// Keeps every log line written while it lives, and keeps them off stderr.
class LogRecorder {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogRecorder() {
        SetLogQuiet(true);
        previous =
            SetLogSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogRecorder() {
        SetLogSink(std::move(previous));
        SetLogQuiet(false);
    }

    /// Warnings and errors, which are what a player's report would show, but for the lines allowed.
    std::vector<std::string> Problems() const {
        std::vector<std::string> problems;
        for (const auto& line : lines) {
            if (line.level != LogLevel::INFO && std::find(allowed.begin(), allowed.end(), line.text) == allowed.end())
                problems.push_back(line.text);
        }
        return problems;
    }
    /// A warning that belongs to an ordinary run, and so is no problem.
    void Allow(std::string text) { allowed.push_back(std::move(text)); }

    std::vector<Line> lines;

private:
    LogSink previous;
    std::vector<std::string> allowed;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace engine::testing
