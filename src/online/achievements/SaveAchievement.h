// How far the player has come with one achievement.
#pragma once

namespace brindlemoor {

struct SaveAchievement {
    int id = 0;
    int steps = 0;
    bool viewed = false;

    bool operator==(const SaveAchievement&) const = default;
};

} // namespace brindlemoor
