// A glow over a story object: a colour added to the light of its materials, which its clips animate.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class QuestModelShine : public engine::Component {
public:
    static constexpr const char* ADD_COLOR = "_AddColor";

    static void Describe(engine::Description<QuestModelShine>& type);

protected:
    void LateUpdate() override;

private:
    engine::Color shineColor = engine::Color::Black();
    /// The renderers it tints; without any named, every renderer below it, found when it first shines.
    std::vector<engine::Ref<engine::Renderer>> shineRenderers;
    engine::Color oldColor = engine::Color::Black();
};

} // namespace brindlemoor
