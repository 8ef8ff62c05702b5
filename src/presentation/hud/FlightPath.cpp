/*
 * Builds the curves of flying rewards, drawing the random part of each tangent from the effects
 * random source.
 */
#include "presentation/hud/FlightPath.h"

#include <glm/geometric.hpp>

#include "engine/system/Random.h"

namespace brindlemoor::flight {

glm::vec2 Tangent(glm::vec2 direction, float strength) {
    const float length = glm::length(direction);
    // A zero direction has no unit vector, and dividing by its length would give NaN.
    if (length <= 0) return glm::vec2(0);
    return direction / length * strength * engine::EffectsRandom().Range(TANGENT_MIN, TANGENT_MAX);
}

glm::vec2 ArrivalTangent(float strength) {
    return Tangent({engine::EffectsRandom().Range(-ARRIVAL_SPREAD, ARRIVAL_SPREAD), -1}, strength);
}

Harrowfen::Utils::Bezier2D Curve(glm::vec2 origin, glm::vec2 start, glm::vec2 destination, glm::vec2 end) {
    return Harrowfen::Utils::Bezier2D(origin, origin + start, destination + end, destination, false);
}

} // namespace brindlemoor::flight
