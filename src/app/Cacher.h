// Downloaded text files kept for a while in the cache folder. Each file lies in a folder named after the minute
// it expires, so that expiry needs no index: deleting the folder deletes everything that expired then.
#pragma once

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"
#include "engine/system/FrameClock.h"

namespace brindlemoor {

class Cacher : public engine::Component {
public:
    static constexpr std::string_view ROOT = "__cache";
    static constexpr std::string_view PREFIX = "cache_";

    /// The answer of GetFile.
    struct Cache {
        /// When the file expires; the earliest moment when there is no file.
        engine::Ticks expiration = 0;
        std::optional<std::filesystem::path> file;
    };

    static void Describe(engine::Description<Cacher>& type);
    Cacher();

    /// Makes the cache's folder and deletes what has expired. A cache that cannot be set up stays unusable,
    /// without a word.
    void Init();
    /// Writes the text (replacing a file of that name) into the folder of the expiry's minute. File-system
    /// failures reach the caller as exceptions.
    void SaveFile(std::string_view fileName, std::string_view text, engine::Ticks expiry);
    /// The copy of that name with the latest expiry that has not passed.
    Cache GetFile(std::string_view fileName);
    void DeleteExpired();
    /// Deletes every expiry folder, whatever its number.
    void ClearCache();

    /// The minute of a moment as the folder names count it: whole Unix seconds over 60, rounded through a single
    /// float with halves to even.
    static std::int64_t UnixMinutes(engine::Ticks ticks);
    const std::filesystem::path& Root() const { return cacheRoot; }

private:
    /// The number of the last "cache_" folder in a path.
    std::optional<std::int32_t> ExpiryMinute(const std::filesystem::path& path) const;
    std::int64_t NowMinutes() const;

    std::filesystem::path cacheRoot;
    std::regex regex;
};

} // namespace brindlemoor
