// Where the game keeps what it writes.
#pragma once

#include <filesystem>

namespace engine {

/// The player's data: `$XDG_DATA_HOME/brindlemoor`, by default `~/.local/share/brindlemoor`. Made on first use.
std::filesystem::path DataFolder();
/// What can be fetched again: `$XDG_CACHE_HOME/brindlemoor`, by default `~/.cache/brindlemoor`. Made on first use.
std::filesystem::path CacheFolder();

/// Points both folders elsewhere, as a test's temporary home does; empty paths bring back the defaults.
void SetFolders(std::filesystem::path data, std::filesystem::path cache);

} // namespace engine
