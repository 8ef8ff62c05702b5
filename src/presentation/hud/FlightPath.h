// The curves of the flying rewards: each leaves along a tangent partly drawn at random, so that a burst fans out.
#pragma once

#include <glm/vec2.hpp>

#include "foundation/utils/Bezier.h"

namespace brindlemoor::flight {

/// Random factors of a tangent's length.
inline constexpr float TANGENT_MIN = 0.9f;
inline constexpr float TANGENT_MAX = 1.2f;
/// Every coin arrives from above, a little to either side.
inline constexpr float ARRIVAL_SPREAD = 0.2f;

/// A direction normalised, times the strength and a random factor.
glm::vec2 Tangent(glm::vec2 direction, float strength);
/// From `origin` along `start`, into `destination` from the side of `end`.
Harrowfen::Utils::Bezier2D Curve(glm::vec2 origin, glm::vec2 start, glm::vec2 destination, glm::vec2 end);
/// The arrival tangent of every coin.
glm::vec2 ArrivalTangent(float strength);

} // namespace brindlemoor::flight
