// A marker that pops in where the player should tap.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace brindlemoor {

class TutorialTap : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr float POP_DELAY = 0.1f;
    static constexpr float POP_SECONDS = 0.4f;

    static void Describe(engine::Description<TutorialTap>& type);

    TutorialTap& Init(glm::vec2 position, glm::vec2 anchor, float rotation, float /*delay*/);
    void Destroy() override;

private:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

} // namespace brindlemoor
