// Shipped content and mounted packages, read by relative path.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::resources {

/// Mounts the built content folder. Without an argument it is found beside the executable
/// (`bin/../content`), so the program runs from any working folder; BRINDLEMOOR_CONTENT overrides it.
bool MountContent(std::optional<std::string> folder = std::nullopt);

/// Mounts a zip package held in memory under `mountPoint`; later mounts are searched first.
bool MountPackage(std::string name, std::vector<std::byte> bytes, std::string_view mountPoint = "");
void UnmountPackage(std::string_view name);

/// A path is relative, with '/' between names: no leading '/', no "..", "." or empty name, no backslash or colon.
/// The readers below refuse any other path with a log line, even for a look-up that may miss.
bool IsSafePath(std::string_view path);

bool Exists(std::string_view path);

/// The whole file, or nothing. A missing file logs a warning unless `mayMiss` is set.
std::optional<std::vector<std::byte>> Read(std::string_view path, bool mayMiss = false);
std::optional<std::string> ReadText(std::string_view path, bool mayMiss = false);

/// Where the file lies on disk, when it is found in the content folder rather than in a package: for readers that
/// take from a large file only the parts they need. Nothing otherwise, without a word.
std::optional<std::string> DiskPath(std::string_view path);

/// Files directly inside a folder (names only), sorted. The folder "" is the content root.
std::vector<std::string> List(std::string_view folder);

/// Every file below a folder whose name ends in `extension`, as paths from the content root, sorted.
std::vector<std::string> ListRecursive(std::string_view folder, std::string_view extension);

} // namespace engine::resources
