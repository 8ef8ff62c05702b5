// The two-picture transition: the picture of the start stage fades into that of the end stage as the clip
// "elementTransition" runs.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "board/items/BoardTileItem.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"

namespace engine {
class ClipPlayer;
struct Sprite;
} // namespace engine

namespace brindlemoor {

/// One picture of the stages, numbered by the frame numbers of the rules.
struct StageSprite {
    static void Describe(engine::Description<StageSprite>& type);

    std::shared_ptr<engine::Sprite> sprite;
    glm::vec2 pivotOffset{0};
};

class BoardTileItemAnimationSimple : public BoardTileItem {
public:
    static constexpr const char* animWaitForExplode = "waitForExplode";
    static constexpr const char* animShake = "elementShake";
    static constexpr const char* animTransition = "elementTransition";

    static void Describe(engine::Description<BoardTileItemAnimationSimple>& type);

    BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay, std::function<void()> done,
                        int layer) override;
    void Flash(float duration, float colorIntensity) override;
    void TriggerShake() override;
    void TriggerBombWaitToExplode(bool seed) override;
    void Destroy() override;

    // Clip events that do nothing here.
    void OnState(int /*state*/) {}
    void Screenshake(float /*multiplier*/) {}
    void OnAction(int /*value*/) {}

protected:
    void OnCreate() override;

    float scale = 1;
    engine::Ref<engine::SpriteRenderer> beforeRenderer;
    engine::Ref<engine::SpriteRenderer> afterRenderer;
    std::vector<StageSprite> Stages;
    engine::Ref<engine::ClipPlayer> anim;
    engine::Tween animTween;
    bool hasShakeAnimation = false;
    bool hasWaitForExplodeAnimation = false;
};

} // namespace brindlemoor
