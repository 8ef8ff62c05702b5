// What one scene hands to the next, read once by the scene that starts.
#pragma once

#include <vector>

#include "economy/resources/ResourceType.h"

namespace brindlemoor {

struct GameSceneData {
    /// The boosters chosen before the level.
    std::vector<ResourceType> boosters;
};

struct WorldSceneData {
    /// Opened for a visit (from the book or a tool) rather than as the active world.
    bool IsVisit = false;
    /// Opened on the way back from a level.
    bool IsFromGame = false;
    /// Opened at the end of the start-up.
    bool IsInitial = false;
};

/// The loading screen's styles, which every scene opening names.
enum class LoadingStyle { NONE = 0, POSTITS = 1, FADE = 2, TRANSITION = 3, SPLASH = 4 };

} // namespace brindlemoor
