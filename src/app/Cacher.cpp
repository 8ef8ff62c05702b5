/*
 * Stores texts in folders whose names carry the expiry minute, and finds them again by walking
 * those folders. Saving turns ticks into a minute; reading turns the minute in the path back into
 * ticks, so GetFile reports the rounded expiry, not the exact one that was saved. Init has to run
 * first, as it sets the root that the other methods work in.
 */
#include "app/Cacher.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Time.h"
#include "engine/system/Folders.h"
#include "engine/system/ReplaceFile.h"

namespace brindlemoor {
namespace {

constexpr std::int64_t SECONDS_PER_MINUTE = 60;

// Rounds down for negative values too, given a positive divisor: -1 over 60 gives -60 / 60 = -1,
// where plain division would give 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    return value >= 0 ? value / divisor : (value - divisor + 1) / divisor;
}

} // namespace

void Cacher::Describe(engine::Description<Cacher>& /*type*/) {}
ENGINE_REGISTER(Cacher);

// The lookahead rejects a match that has another one after it, so the last number counts:
// "cache_10/cache_25" yields 25.
Cacher::Cacher() : regex("cache_(\\d+)(?!.*cache_\\d+)", std::regex::icase | std::regex::ECMAScript) {}

std::int64_t Cacher::UnixMinutes(engine::Ticks ticks) {
    const std::int64_t seconds = FloorDiv(ticks - engine::Time::UNIX_EPOCH_TICKS, engine::Time::TICKS_PER_SECOND);
    // Through a single float, as the stored folders were named: above 2^24 minutes only even minutes exist.
    const auto minutes = static_cast<float>(static_cast<double>(seconds) / SECONDS_PER_MINUTE);
    // Seconds 90 and 150 are 1.5 and 2.5 minutes, and both give 2. In the float's coarse range
    // 29000001 becomes 29000000 and 29000003 becomes 29000004, so an expiry can move a minute
    // either way.
    return static_cast<std::int64_t>(std::nearbyint(minutes));
}

std::int64_t Cacher::NowMinutes() const {
    return UnixMinutes(engine::Time::NowTicks());
}

void Cacher::Init() {
    try {
        cacheRoot = engine::CacheFolder() / ROOT;
        // Comes before the clean-up, because iterating over a folder that does not exist throws.
        std::filesystem::create_directories(cacheRoot);
        DeleteExpired();
    } catch (const std::exception&) {
        // Nothing is cached then; every download is made again.
    }
}

std::optional<std::int32_t> Cacher::ExpiryMinute(const std::filesystem::path& path) const {
    std::smatch match;
    const std::string text = path.string();
    if (!std::regex_search(text, match, regex)) return std::nullopt;
    return engine::parse::Number<std::int32_t>(match[1].str());
}

void Cacher::SaveFile(std::string_view fileName, std::string_view text, engine::Ticks expiry) {
    // Expiries that round to the same minute share a folder.
    const auto folder = cacheRoot / fmt::format("{}{}", PREFIX, UnixMinutes(expiry));
    std::filesystem::create_directories(folder);
    if (!engine::ReplaceFile(folder / fileName, text))
        throw std::runtime_error(fmt::format("{} could not be cached", fileName));
}

Cacher::Cache Cacher::GetFile(std::string_view fileName) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cacheRoot))
        if (entry.is_regular_file() && entry.path().filename() == fileName) copies.push_back(entry.path());
    // Directory order is unspecified. Sorting, together with the strict comparison below, lets the
    // lowest path win when expiries are equal.
    std::ranges::sort(copies);

    Cache chosen;
    bool expiredSeen = false;
    const std::int64_t now = NowMinutes();
    for (const auto& path : copies) {
        const auto minute = ExpiryMinute(path);
        if (!minute) continue;
        // A copy whose minute equals the current one still counts as valid.
        if (*minute < now) {
            expiredSeen = true;
            continue;
        }
        // The first factor widens the 32-bit minute, so the product is computed in 64 bits.
        const engine::Ticks expiry =
            engine::Time::UNIX_EPOCH_TICKS + *minute * SECONDS_PER_MINUTE * engine::Time::TICKS_PER_SECOND;
        if (!chosen.file || expiry > chosen.expiration) chosen = {expiry, path};
    }
    if (expiredSeen) DeleteExpired();
    return chosen;
}

void Cacher::DeleteExpired() {
    const std::int64_t now = NowMinutes();
    // Gathered first and removed afterwards, so that the folder does not change under its own
    // iterator.
    std::vector<std::filesystem::path> expired;
    for (const auto& entry : std::filesystem::directory_iterator(cacheRoot)) {
        if (!entry.is_directory() || !entry.path().filename().string().starts_with(PREFIX)) continue;
        if (const auto minute = ExpiryMinute(entry.path()); minute && *minute < now) expired.push_back(entry.path());
    }
    for (const auto& folder : expired) {
        engine::LogInfo("Delete {}", folder.string());
        std::filesystem::remove_all(folder);
    }
}

// Looks at the prefix alone, so a folder without a readable number goes as well; anything else
// under the root stays.
void Cacher::ClearCache() {
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(cacheRoot))
        if (entry.is_directory() && entry.path().filename().string().starts_with(PREFIX))
            folders.push_back(entry.path());
    for (const auto& folder : folders) std::filesystem::remove_all(folder);
}

} // namespace brindlemoor
