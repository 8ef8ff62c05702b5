// A hand that shows how to drag: it presses on a tray slot, picks a tile up, carries it to its cell and lets go,
// over and over.
#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Tween.h"
#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class Image;
class RectTransform;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class TutorialHand : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr float LOOP_SPEED = 1.3f;
    static constexpr float PRESSED_SCALE = 1.4f;

    static void Describe(engine::Description<TutorialHand>& type);

    /// From `fromWorld` (a point in the view's world space) to the anchored position `to`.
    TutorialHand& Init(glm::vec3 fromWorld, glm::vec2 to, float delay);
    void Show(float delay);
    void Hide(float /*delay*/) {}
    /// Puts the hand away while the player drags a piece themselves, so it does not show a drag over theirs.
    void Rest();
    /// Starts the demonstration again from its beginning after `delay` seconds of real time.
    void Resume(float delay);
    /// Shows on the carried tile the picture of what the slot holds; none leaves the tile bare.
    void Carry(std::shared_ptr<engine::Sprite> sprite);
    void Destroy() override;

    /// The anchored position the hand carries its tile to.
    glm::vec2 Target() const { return target; }

private:
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<engine::Image> hand;
    engine::Ref<engine::Image> tile;
    engine::Ref<engine::Image> picture;
    engine::Sequence handSequence;
    glm::vec3 from{};
    glm::vec2 target{};
};

} // namespace brindlemoor
