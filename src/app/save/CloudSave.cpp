/*
 * Compresses a save with LZF and writes the result as Ascii85 text; decoding takes the two steps
 * back in reverse order. An empty save and an empty text stand for each other. Malformed text,
 * excessive length and failed decompression each end in a log line and none.
 */
#include "app/save/CloudSave.h"

#include <cerrno>

#include <lzf.h>

#include "app/save/Ascii85.h"
#include "engine/core/Log.h"

namespace brindlemoor {
namespace {

// LZF never grows its input by more than a twentieth or so.
std::size_t CompressedBound(std::size_t size) {
    return size + size / 16 + 64;
}

} // namespace

std::string CloudSave::Encode(std::span<const std::uint8_t> save) {
    if (save.empty()) return {};
    std::vector<std::uint8_t> compressed(CompressedBound(save.size()));
    const unsigned size = lzf_compress(save.data(), static_cast<unsigned>(save.size()), compressed.data(),
                                       static_cast<unsigned>(compressed.size()));
    // The buffer was sized for the worst case, so it is cut to the bytes actually written before
    // they become text.
    compressed.resize(size);
    return Ascii85::Encode(compressed);
}

std::optional<std::vector<std::uint8_t>> CloudSave::Decode(std::string_view text) {
    std::vector<std::uint8_t> compressed;
    try {
        compressed = Ascii85::Decode(text);
    } catch (const Ascii85::FormatError& error) {
        engine::LogWarning("$Model# Cloud save is not Ascii85 text: {}", error.what());
        return std::nullopt;
    }
    if (compressed.empty()) return std::vector<std::uint8_t>{};
    if (compressed.size() > MAX_SAVE_BYTES) {
        engine::LogWarning("$Model# Cloud save is too long: {} bytes", compressed.size());
        return std::nullopt;
    }

    // LZF does not record the size it expands to, so the buffer grows until the bytes fit.
    std::vector<std::uint8_t> save(std::min(compressed.size() * 4, MAX_SAVE_BYTES));
    while (true) {
        // A result of 0 covers both a full buffer and bad data; only errno tells them apart, so an
        // old value must not linger.
        errno = 0;
        const unsigned size = lzf_decompress(compressed.data(), static_cast<unsigned>(compressed.size()), save.data(),
                                             static_cast<unsigned>(save.size()));
        if (size > 0) {
            save.resize(size);
            return save;
        }
        if (errno != E2BIG || save.size() >= MAX_SAVE_BYTES) {
            engine::LogWarning("$Model# Cloud save does not decompress");
            return std::nullopt;
        }
        // 1000 compressed bytes try 4000, then 8000, 16000 and so on; a try at the limit is the
        // last.
        save.resize(std::min(save.size() * 2, MAX_SAVE_BYTES));
    }
}

} // namespace brindlemoor
