// The save game as the cloud keeps it: the save bytes compressed with LZF and written as Ascii85 text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindlemoor {

class CloudSave {
public:
    /// Bigger than any save the game writes by far; a text that claims more is not one of ours.
    static constexpr std::size_t MAX_SAVE_BYTES = 16 << 20;

    static std::string Encode(std::span<const std::uint8_t> save);
    /// The save bytes again, or none (with a log line) when the text is not a cloud save. Whether the bytes are a
    /// good save is for the save's own checks.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace brindlemoor
