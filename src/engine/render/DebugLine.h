// Lines drawn into the world for a while, to see what a component is doing: the outline of an area, the way to where
// something is going.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class Description;
class Scene;

/// One line: a thin strip facing the camera, on a root node of its own in the scene it is drawn into, seen by every
/// camera that sees the Default layer. It goes after `seconds` of game time.
class DebugLine : public Component {
public:
    static void Describe(Description<DebugLine>& type);

    static constexpr float WIDTH = 0.05f;

    static DebugLine& Draw(Scene& scene, const glm::vec3& from, const glm::vec3& to, Color color, float seconds);
    /// From `origin` along `direction`, as long as the direction is.
    static DebugLine& DrawRay(Scene& scene, const glm::vec3& origin, const glm::vec3& direction, Color color,
                              float seconds);

    /// Seconds until it goes.
    float Remaining() const { return remaining; }

protected:
    void Update() override;

private:
    float remaining = 0;
};

} // namespace engine
