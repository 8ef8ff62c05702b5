// FNV-1a over raw bytes: the same bytes give the same 64-bit digest on every machine and in every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

constexpr std::uint64_t DIGEST_START = 14695981039346656037ull;

/// The digest of `size` bytes at `data`, continuing from `hash`.
inline std::uint64_t Digest(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

template <typename T>
std::uint64_t Digest(std::uint64_t hash, std::span<const T> values) {
    return Digest(hash, values.data(), values.size_bytes());
}

} // namespace engine
