// Every level definition of the game, read from the shipped list, with variants linked to their parents.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"

namespace engine {
struct HttpResponse;
}

namespace brindlemoor {

class GameData;
class TLevel;

/// The model's level list. Definitions are shared: a level being played keeps its own even when the list is
/// read again.
class LevelList {
public:
    /// The shipped list.
    static constexpr std::string_view RESOURCE = "levels/Levels.xml";
    /// The name of the downloaded list in the file cache, and how long it is kept.
    static constexpr std::string_view CACHE_FILE = "Levels.xml";
    static constexpr int CACHE_HOURS = 1;
    static constexpr int DOWNLOAD_TIMEOUT_SECONDS = 5;

    /// Reads the shipped list; `LevelsLoaded` tells whether a list is held.
    bool LoadFromCacheOrEmbedded();
    bool LoadLevels() { return LoadFromCacheOrEmbedded(); }

    /// Whether the text is a valid level list. Unless only validating, its levels then replace the list: the
    /// development levels dropped, each brought up to date, variants linked, sorted by id. A text that is not a
    /// valid list leaves the list as it was.
    bool ParseLevels(std::string_view text, bool validateOnly);

    /// Links each level whose `variantUid` is above 0 to the first level whose `uid` equals it: the variant takes
    /// its parent's id and joins its variants. Then sorts the list by id.
    void UpdateVariants();

    /// The first ordinary level whose id is at least `id`; past the last level, the list's first one.
    std::shared_ptr<TLevel> GetLevel(int id) const;
    /// From `GetLevel(id)`, `step` ordinary levels on (or back, when negative), round the list.
    std::shared_ptr<TLevel> GetLevelNext(int id, int step) const;

    /// Appends a new level for the editor after the last one. Its first goal and addition are the first of the
    /// rules of the level being played, when there are rules.
    std::shared_ptr<TLevel> AddLevel(std::string world, const GameData* rules);

    /// The address of the newer list on the level server.
    static std::string GetLevelsURL(std::string_view levelServer, int buildVersion);

    /// What the answer to the download means for the list; a valid list is kept in the file cache for an hour
    /// from `now`.
    void FinishDownload(const engine::HttpResponse& answer, std::string_view url, bool load, engine::Ticks now);

    const std::vector<std::shared_ptr<TLevel>>& Levels() const { return levels; }
    bool LevelsLoaded() const { return levelsLoaded; }

private:
    std::vector<std::shared_ptr<TLevel>> levels;
    bool levelsLoaded = false;
};

} // namespace brindlemoor
