#include "quests/quests/QuestModelShine.h"

#include "engine/core/Description.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void QuestModelShine::Describe(engine::Description<QuestModelShine>& type) {
    type.Field("shineColor", &QuestModelShine::shineColor);
    type.Field("shineRenderers", &QuestModelShine::shineRenderers);
}
ENGINE_REGISTER(QuestModelShine);

void QuestModelShine::LateUpdate() {
    if (shineColor == oldColor) return;
    // A model brings its meshes when it loads, after the template is read: they are found at the first change.
    if (shineRenderers.empty()) {
        std::vector<engine::Renderer*> found;
        GetNode().GetComponentsInChildren(found, true);
        for (engine::Renderer* renderer : found) shineRenderers.emplace_back(renderer);
    }
    const glm::vec4 value{shineColor.r, shineColor.g, shineColor.b, shineColor.a};
    for (const auto& renderer : shineRenderers)
        if (engine::Renderer* shown = renderer.Get()) shown->Values().SetColor(ADD_COLOR, value);
    oldColor = shineColor;
}

} // namespace brindlemoor
