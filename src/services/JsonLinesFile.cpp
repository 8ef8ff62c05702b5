/*
 * Appends JSON records to a file, one to a line, and moves the file aside when the next line would
 * not fit. No handle stays open between calls: the size is read from disk each time, so a new
 * object for the same path carries on where the last one stopped.
 */
#include "services/JsonLinesFile.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace services {

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::size_t maxBytes)
    : path(std::move(path)), maxBytes(maxBytes) {}

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    // Replacing invalid UTF-8 keeps one bad text from losing the whole record.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    // A file that does not exist yet sets `error`, which skips the rotation and lets the stream
    // below create it.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The bound itself still fits: with a bound of 100 and 90 bytes on disk, a line of 10 is
    // appended and one of 11 rotates first. The line's newline is counted.
    if (!error && size + line.size() > maxBytes) {
        auto older = path;
        older += ".1";
        std::filesystem::rename(path, older, error);
        if (error) engine::LogWarning("{} could not be rotated: {}", path.filename().string(), error.message());
    }

    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << line;
    // Flushing before the check brings out write errors that would otherwise stay hidden in the
    // stream's buffer.
    file.flush();
    if (!file) {
        engine::LogWarning("{} could not be written", path.string());
        return false;
    }
    return true;
}

} // namespace services
