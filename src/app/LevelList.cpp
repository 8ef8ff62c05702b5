/*
 * Holds the level definitions in one vector sorted by id and finds levels in it. Text from the
 * shipped resource or a download goes through ParseLevels, which builds a separate list and swaps
 * it in only after it has been read whole; UpdateVariants then links and sorts it. The lookups
 * rely on that order and pass over variants while searching, so code that adds levels must call
 * UpdateVariants again, as AddLevel does.
 */
#include "app/LevelList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "app/Cacher.h"
#include "app/Controller.h"
#include "engine/core/Log.h"
#include "engine/system/Http.h"
#include "engine/system/Resources.h"
#include "levels/definition/GameData.h"
#include "levels/definition/LevelXml.h"
#include "levels/definition/TLevel.h"

namespace brindlemoor {
namespace {

constexpr std::string_view UPDATE_PATH = "brindlemoor/levels/update.php?version={}";

// A new level of the editor.
constexpr std::string_view NEW_LEVEL_TITLE = "Unnamed";
constexpr glm::ivec2 NEW_LEVEL_BOARD{5, 6};
constexpr int NEW_LEVEL_MOVES = 20;
constexpr int NEW_LEVEL_GOAL_TARGET = 10;
constexpr int NEW_LEVEL_WEIGHT = 100;

// A negative variantUid is neither ordinary nor linked by UpdateVariants.
bool IsOrdinary(const TLevel& level) {
    return level.variantUid == 0;
}

} // namespace

bool LevelList::LoadFromCacheOrEmbedded() {
    engine::LogInfo("$Model# Load embeded");
    const std::optional<std::string> text = engine::resources::ReadText(RESOURCE);
    // A missing resource counts as a failure and never reaches ParseLevels.
    const bool loaded = text && ParseLevels(*text, false);
    // A list that fails keeps the one held before, and with it the flag.
    if (loaded) levelsLoaded = true;
    return loaded;
}

bool LevelList::ParseLevels(std::string_view text, bool validateOnly) {
    std::vector<std::shared_ptr<TLevel>> read;
    try {
        // Read into a local list, so that an error part-way leaves levels untouched. Only
        // xml::ReadError becomes false; another exception goes on to the caller.
        read = ReadLevelList(text);
    } catch (const xml::ReadError& error) {
        engine::LogWarning("$Model# Error parsing levels: {}", error.what());
        return false;
    }
    if (validateOnly) return true;

    // Dropped before linking, so no variant can find a development level as its parent.
    std::erase_if(read, [](const auto& level) { return level->developmentOnly; });
    for (const auto& level : read) level->Upgrade();
    levels = std::move(read);
    UpdateVariants();
    return true;
}

void LevelList::UpdateVariants() {
    // Old links go first: AddLevel calls this on a list already linked, and a variant would
    // otherwise be entered in its parent twice.
    for (const auto& level : levels) {
        level->variants.clear();
        level->variantParent.reset();
    }
    int linked = 0;
    for (const auto& level : levels) {
        // Ordinary levels have 0 here, so a level whose uid is 0 must not become the parent of them all.
        if (level->variantUid <= 0) continue;
        // The first match wins when a uid occurs twice. A variant without a match keeps its own id
        // and still does not count as ordinary.
        const auto parent = std::find_if(levels.begin(), levels.end(),
                                         [&](const auto& candidate) { return candidate->uid == level->variantUid; });
        if (parent == levels.end()) continue;
        level->variantParent = *parent;
        level->id = (*parent)->id;
        (*parent)->variants.push_back(level);
        ++linked;
    }
    // By id, and in list order among equal ids, so that one list always sorts the same way.
    std::vector<std::pair<std::shared_ptr<TLevel>, std::size_t>> ordered;
    // The moves leave null pointers in levels until the last loop fills each place again.
    for (std::size_t i = 0; i < levels.size(); ++i) ordered.emplace_back(std::move(levels[i]), i);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.first->id != b.first->id ? a.first->id < b.first->id : a.second < b.second;
    });
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = std::move(ordered[i].first);
    engine::LogInfo("$Model# VariantCount={}", linked);
}

std::shared_ptr<TLevel> LevelList::GetLevel(int id) const {
    if (levels.empty()) {
        engine::LogWarning("$Model# No levels");
        return nullptr;
    }
    bool anyOrdinary = false;
    for (const auto& level : levels) {
        if (!IsOrdinary(*level)) continue;
        // The sorting makes the first hit the lowest id that fits: with ordinary ids 1, 4 and 7,
        // asking for 5 gives 7.
        if (level->id >= id) return level;
        anyOrdinary = true;
    }
    return anyOrdinary ? levels.front() : nullptr;
}

// Finds a starting position, then walks the list as a circle, counting ordinary levels only. With
// ordinary ids 1, 2 and 3, starting at 3 with step 2 goes to 1 and ends on 2.
std::shared_ptr<TLevel> LevelList::GetLevelNext(int id, int step) const {
    if (levels.empty()) {
        engine::LogWarning("$Model# No levels");
        return nullptr;
    }
    const auto count = static_cast<std::int64_t>(levels.size());
    std::int64_t position = -1;
    std::int64_t ordinary = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!IsOrdinary(*levels[i])) continue;
        ++ordinary;
        if (position < 0 && levels[i]->id >= id) position = i;
    }
    if (ordinary == 0) return nullptr;
    if (position < 0) {
        position = std::find_if(levels.begin(), levels.end(), [](const auto& level) { return IsOrdinary(*level); }) -
                   levels.begin();
    }
    // Stepping round every ordinary level comes back to the start, so whole rounds can be left out.
    const std::int64_t direction = step > 0 ? 1 : -1;
    // Widened to 64 bits first, because the absolute value of the smallest int does not fit in an
    // int. Five steps among three ordinary levels become two.
    std::int64_t moves = std::abs(std::int64_t{step}) % ordinary;
    while (moves > 0) {
        // Adding count keeps the remainder from going negative when stepping back from position 0:
        // (0 - 1 + 3) % 3 is 2.
        position = (position + direction + count) % count;
        if (IsOrdinary(*levels[position])) --moves;
    }
    return levels[position];
}

std::shared_ptr<TLevel> LevelList::AddLevel(std::string world, const GameData* rules) {
    auto level = std::make_shared<TLevel>();
    level->revision = 0;
    // The list is sorted, so the last level has the highest id; an empty list starts at 0. At the
    // largest int the id is repeated instead of overflowing, and the sort keeps the new level
    // behind its equals.
    const int lastId = levels.empty() ? -1 : levels.back()->id;
    level->id = lastId == std::numeric_limits<int>::max() ? lastId : lastId + 1;
    level->title = NEW_LEVEL_TITLE;
    level->world = std::move(world);
    level->boardSize = NEW_LEVEL_BOARD;
    level->pieceSpawn = SpawnStrategy::IMMEDIATE;
    level->limit = NEW_LEVEL_MOVES;
    level->limitType = Limit::MOVES;
    if (rules && !rules->goals.empty()) level->goals.push_back({rules->goals.front().id, NEW_LEVEL_GOAL_TARGET});
    level->tiles.push_back({"1", NEW_LEVEL_WEIGHT});
    if (rules && !rules->additions.empty()) {
        level->additions.push_back({rules->additions.front().id, NEW_LEVEL_WEIGHT});
    }
    levels.push_back(level);
    UpdateVariants();
    return level;
}

// UPDATE_PATH has no leading slash, so levelServer must end with one. For build 42 the result ends
// in version=42.
std::string LevelList::GetLevelsURL(std::string_view levelServer, int buildVersion) {
    return fmt::format("{}{}", levelServer, fmt::format(fmt::runtime(UPDATE_PATH), buildVersion));
}

// With load false the text is only checked and cached, and the list in memory stays as it is.
void LevelList::FinishDownload(const engine::HttpResponse& answer, std::string_view url, bool load, engine::Ticks now) {
    engine::LogWarning("$Model# Load levels from url: {}", url);
    if (!answer.Ok() || answer.Text().empty()) {
        const std::string why = !answer.error.empty() ? answer.error
                                : !answer.Ok()        ? fmt::format("HTTP status {}", answer.status)
                                                      : std::string("an empty answer");
        engine::LogWarning("$Model# Error loading levels from url: {}", why);
        // The shipped list stands in only when none is held; a list loaded earlier is kept.
        if (load && !levelsLoaded) LoadFromCacheOrEmbedded();
        return;
    }
    if (!ParseLevels(answer.Text(), !load)) {
        engine::LogWarning("$Model# Error in downloaded levels");
        return;
    }
    if (load) levelsLoaded = true;
    engine::LogInfo("$Model# Save to cache");
    auto* cacher = Controller::Cacher();
    if (!cacher) return;
    // Caching comes after the list is in place, so a failure here is logged and costs nothing but
    // the cached copy.
    try {
        cacher->SaveFile(CACHE_FILE, answer.Text(), now + CACHE_HOURS * 3600 * engine::TICKS_PER_SECOND);
    } catch (const std::exception& failure) {
        engine::LogError("$Model# Levels not cached: {}", failure.what());
    }
}

} // namespace brindlemoor
