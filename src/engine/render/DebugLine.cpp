/*
 * Draws a temporary line as a node holding a `LineRenderer` and a `DebugLine` that counts down the
 * time left. `DrawRay` turns its direction into an end point and goes through `Draw`.
 */
#include "engine/render/DebugLine.h"

#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void DebugLine::Describe(Description<DebugLine>& type) {
    type.Field("remaining", &DebugLine::remaining);
}
ENGINE_REGISTER(DebugLine);

DebugLine& DebugLine::Draw(Scene& scene, const glm::vec3& from, const glm::vec3& to, Color color, float seconds) {
    Node& node = scene.AddRoot("DebugLine");
    auto& line = node.AddComponent<LineRenderer>();
    line.SetWorldSpace(true);
    line.SetPoints({from, to});
    line.SetWidth(WIDTH);
    line.SetColors(Gradient(color, color));
    auto& shown = node.AddComponent<DebugLine>();
    shown.remaining = seconds;
    return shown;
}

DebugLine& DebugLine::DrawRay(Scene& scene, const glm::vec3& origin, const glm::vec3& direction, Color color,
                              float seconds) {
    return Draw(scene, origin, origin + direction, color, seconds);
}

void DebugLine::Update() {
    remaining -= Time::DeltaTime();
    // Destroys the whole node, so strip and timer go together; callers must not keep the reference
    // from `Draw` beyond that. A line given 0 seconds goes at its first update.
    if (remaining <= 0) GetNode().Destroy();
}

} // namespace engine
