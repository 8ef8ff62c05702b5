/*
 * Works out the data and cache folders on every call, from an override if one is set, else from
 * the environment, and creates them before returning. A changed override therefore counts from the
 * next call.
 */
#include "engine/system/Folders.h"

#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* APPLICATION_FOLDER = "brindlemoor";

struct Overrides {
    std::filesystem::path data;
    std::filesystem::path cache;
};

Overrides& Overridden() {
    static Overrides overrides;
    return overrides;
}

std::filesystem::path Home() {
    // A relative HOME is passed over for the user database, and the current directory is the last
    // resort.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

// The base directory rules ignore a relative setting, as if it were not set.
std::filesystem::path BaseFolder(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    return Home() / fallbackBelowHome;
}

// An existing folder is no error. On failure the path is still returned, so the caller meets the
// problem when it opens a file there.
std::filesystem::path Made(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) LogError("$System# Cannot make the folder {}: {}", folder.string(), error.message());
    return folder;
}

} // namespace

std::filesystem::path DataFolder() {
    const auto& overridden = Overridden().data;
    // An override is used exactly as given; the application's own folder name is added only to the
    // base folder.
    return Made(overridden.empty() ? BaseFolder("XDG_DATA_HOME", ".local/share") / APPLICATION_FOLDER : overridden);
}

std::filesystem::path CacheFolder() {
    const auto& overridden = Overridden().cache;
    return Made(overridden.empty() ? BaseFolder("XDG_CACHE_HOME", ".cache") / APPLICATION_FOLDER : overridden);
}

void SetFolders(std::filesystem::path data, std::filesystem::path cache) {
    Overridden() = {std::move(data), std::move(cache)};
}

} // namespace engine
