// Zip packages made in memory, stored without compression, as a download would bring them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::testing {

// Computes the CRC-32 that zip records carry, one bit at a time with the lowest bit first. The
// register starts with all bits set and is inverted at the end, so empty contents give 0.
inline std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        // The subtraction turns a low bit of 1 into a mask of all ones and a low bit of 0 into
        // zero, so the polynomial is mixed in just when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// A zip archive of the given (path, contents) entries.
inline std::vector<std::byte> MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::byte> zip;
    // Zip numbers are little-endian: the date 0x21 goes out as the bytes 21 00.
    const auto put16 = [](std::vector<std::byte>& out, std::uint32_t value) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xff));
    };
    const auto put32 = [](std::vector<std::byte>& out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xff));
    };
    const auto putText = [](std::vector<std::byte>& out, std::string_view text) {
        for (const char c : text) out.push_back(static_cast<std::byte>(c));
    };
    constexpr std::uint32_t VERSION = 20, DOS_DATE_1980 = 0x21;

    // Filled beside the entries but appended after the last of them, where the format expects the
    // central directory.
    std::vector<std::byte> directory;
    for (const auto& [name, contents] : entries) {
        // Must be taken before the local header is written, because the directory record points at
        // that header. With a first entry "a" holding "hi", the second offset is 30 + 1 + 2 = 33.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const std::uint32_t crc = Crc32(contents), size = static_cast<std::uint32_t>(contents.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        put32(zip, 0x04034b50);
        for (const std::uint32_t field : {VERSION, 0u, 0u, 0u, DOS_DATE_1980}) put16(zip, field);
        // The size stands twice because stored contents are as long packed as unpacked.
        for (const std::uint32_t field : {crc, size, size}) put32(zip, field);
        put16(zip, nameSize);
        put16(zip, 0);
        putText(zip, name);
        putText(zip, contents);

        put32(directory, 0x02014b50);
        for (const std::uint32_t field : {VERSION, VERSION, 0u, 0u, 0u, DOS_DATE_1980}) put16(directory, field);
        for (const std::uint32_t field : {crc, size, size}) put32(directory, field);
        for (const std::uint32_t field : {nameSize, 0u, 0u, 0u, 0u}) put16(directory, field);
        put32(directory, 0);
        put32(directory, offset);
        putText(directory, name);
    }
    // Read before the insertion, while the archive's size is still the place where the directory
    // will begin.
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip.insert(zip.end(), directory.begin(), directory.end());
    put32(zip, 0x06054b50);
    const auto count = static_cast<std::uint32_t>(entries.size());
    for (const std::uint32_t field : {0u, 0u, count, count}) put16(zip, field);
    put32(zip, static_cast<std::uint32_t>(directory.size()));
    put32(zip, directoryOffset);
    put16(zip, 0);
    return zip;
}

} // namespace engine::testing
