// The one way to write a file: whole or not at all.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

/// Writes `bytes` to a temporary file beside `path`, syncs it, renames it over `path` and syncs the folder, so
/// that a crash or a full disk leaves either the old file or the new one, never a mixture. Failures are logged.
/// False means the new bytes may not be on the disk; the file at `path` is then still one whole version.
bool ReplaceFile(const std::filesystem::path& path, std::span<const std::byte> bytes);
bool ReplaceFile(const std::filesystem::path& path, std::string_view text);

/// The steps of a replacement, in order, for tests that make each one fail in turn.
enum class ReplaceStep { CREATE_TEMPORARY, WRITE, SYNC_FILE, CLOSE, RENAME, SYNC_FOLDER };
inline constexpr int REPLACE_STEP_COUNT = 6;

/// Makes every later replacement fail at `step` as the system would (a failed write leaves half the bytes
/// written); nothing restores normal work.
void FailReplaceFileAt(std::optional<ReplaceStep> step);

} // namespace engine
