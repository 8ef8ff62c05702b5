// A log of records kept on this machine: one JSON object a line, in a file that never grows past its bound.
#pragma once

#include <cstddef>
#include <filesystem>

#include <nlohmann/json_fwd.hpp>

namespace services {

/// Appends lines to `path`. When a line would take the file past `maxBytes`, the file becomes `path` + ".1"
/// (replacing an older one) and a new file begins, so the two together hold at most twice the bound.
class JsonLinesFile {
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = 1 << 20;

    explicit JsonLinesFile(std::filesystem::path path, std::size_t maxBytes = DEFAULT_MAX_BYTES);

    /// False when the line could not be written (logged once per failure).
    bool Append(const nlohmann::ordered_json& record);

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    std::size_t maxBytes;
};

} // namespace services
