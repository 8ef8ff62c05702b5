// One control point of a camera rail.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Description.h"

namespace brindlemoor {

struct PathPoint {
    /// How the point was edited; riding the rail does not look at it.
    enum class Mode : std::int32_t { CORNER = 0, BEZIER = 1, SMOOTH = 2 };

    PathPoint() = default;
    PathPoint(glm::vec3 position, glm::quat rotation) : position(position), rotation(rotation) {}

    static void Describe(engine::Description<PathPoint>& type);

    glm::vec3 position{0};
    /// The camera rig's rotation at this point.
    glm::quat rotation{1, 0, 0, 0};
    /// The incoming and outgoing handles, relative to `position`.
    glm::vec3 handleprev{0, 0, -1};
    glm::vec3 handlenext{0, 0, 1};
    Mode mode = Mode::CORNER;
    float tension = 1;
};
ENGINE_ENUM(PathPoint::Mode, CORNER, BEZIER, SMOOTH)

} // namespace brindlemoor
