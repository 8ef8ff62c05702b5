// A 64-bit digest of raw bytes: the same bytes give the same digest on every machine and in every run. It tells
// whether something changed, or finds it again among a few; it is no defence against bytes made to collide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace engine {

constexpr std::uint64_t DIGEST_START = 14695981039346656037ull;

/// The digest of `size` bytes at `data`, continuing from `hash`: eight bytes at a time, each word stirred so that
/// all of its bits reach the low ones, then the bytes left over one by one.
inline std::uint64_t Digest(std::uint64_t hash, const void* data, std::size_t size) {
    constexpr std::uint64_t PRIME = 1099511628211ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        word *= 0xff51afd7ed558ccdull;
        word ^= word >> 33;
        hash = (hash ^ word) * PRIME;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * PRIME;
    return hash;
}

template <typename T>
std::uint64_t Digest(std::uint64_t hash, std::span<const T> values) {
    return Digest(hash, values.data(), values.size_bytes());
}

} // namespace engine
