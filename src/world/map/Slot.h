// A named place of a world scene: where a quest's objects stand, where the camera pans to see it, and the walking
// areas of the characters placed there.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

/// A walking area: a polygon on the ground, in world space.
struct Area {
    static void Describe(engine::Description<Area>& type);

    std::string name;
    std::vector<glm::vec3> points;
};

class Slot : public engine::Component {
public:
    static void Describe(engine::Description<Slot>& type);

    const std::vector<Area>& areas() const { return Areas; }

    /// The id that quests, collectables and agents name it by.
    std::string id;
    /// The camera rail's distance from which the slot is seen.
    float cameraPathPoint = 0;
    bool isCharacterSlot = false;
    std::vector<Area> Areas;
};

} // namespace brindlemoor
