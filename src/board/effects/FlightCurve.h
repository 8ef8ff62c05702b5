// The path of a flare: a cubic curve from where it leaves to the cell it lands on.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
class ParticleSystem;
} // namespace engine

namespace brindlemoor {

/// The cubic curve of a flight.
struct FlightCurve {
    glm::vec3 p0{0}, p1{0}, p2{0}, p3{0};

    /// t is clamped to 0..1.
    static glm::vec3 GetPoint(const FlightCurve& curve, float t);
    /// Carries a node along the curve, `speed` curves a second, with its sparks lit; ends on the frame it lands.
    /// `timer` is the flare's own, so that giving the flare back mid-flight resets it.
    static engine::Routine Fly(engine::Node& node, const FlightCurve& curve, float& timer, float speed,
                               const engine::Ref<engine::ParticleSystem>& sparks);
};

} // namespace brindlemoor
