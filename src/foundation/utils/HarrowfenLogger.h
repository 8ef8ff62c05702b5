// A buffered line log for the developer tools.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Harrowfen::Utils {

class HarrowfenLogger {
public:
    explicit HarrowfenLogger(std::string filepath) : filepath(std::move(filepath)) {}

    void AddToLog(std::string_view line) { logContent.emplace_back(line); }
    /// The lines so far, each followed by "\n". Nothing is written anywhere: the tools only show the text.
    std::string WriteLog(bool overwrite) const;
    /// The tools' file output, which writes nothing in this game.
    static void WriteToFile(std::string_view filepath, std::string_view text, bool consoleOutput, bool overwrite);

    const std::vector<std::string>& Lines() const { return logContent; }
    const std::string& FilePath() const { return filepath; }

private:
    std::vector<std::string> logContent;
    std::string filepath;
};

} // namespace Harrowfen::Utils
