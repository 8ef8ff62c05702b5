/*
 * Tests rays against the rectangle of the mask's own node.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Describe(Description<RectMask>&) {}
ENGINE_REGISTER(RectMask);

// The ray is brought into the rectangle's own space first, so rotation and scale count. Without a
// RectTransform nothing passes.
bool RectMask::Passes(const glm::vec3& origin, const glm::vec3& direction) const {
    const auto* transform = GetNode().GetComponent<RectTransform>();
    glm::vec2 local{0};
    return transform && transform->WorldRayToLocal(origin, direction, local) && transform->Rect().Contains(local);
}

} // namespace engine
