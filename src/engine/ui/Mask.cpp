/*
 * Tests rays for a masked subtree by asking the graphic on the mask's own node.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Mask::Describe(Description<Mask>& type) {
    type.Property("showGraphic", &Mask::ShowGraphic, &Mask::SetShowGraphic);
}
ENGINE_REGISTER(Mask);

bool Mask::Passes(const glm::vec3& origin, const glm::vec3& direction) const {
    const auto* graphic = GetNode().GetComponent<Graphic>();
    glm::vec3 point{0};
    // With no graphic, or a disabled one, no ray passes; the hit point is not used.
    return graphic && graphic->Enabled() && graphic->Raycast(origin, direction, point);
}

} // namespace engine
