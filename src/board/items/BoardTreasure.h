// A treasure hidden under a block of cells: a dark shape beneath the cells until each of them is grass, then
// revealed, its rewards flown to the header, and given back.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Curve.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class ClipPlayer;
class Image;
class ParticleSystem;
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class BoardTile;
class IBlinkable;
class TTreasure;

class BoardTreasure : public Harrowfen::Utils::Poolable {
public:
    static constexpr float REWARD_DELAY = 1.1f;
    static constexpr float REMOVE_SECONDS = 1.2f;
    static constexpr float LINGER_UNTIL = 3;
    static constexpr float REWARD_EXTRA_SCALE = 3.9f;
    static constexpr int FPS = 30;

    static void Describe(engine::Description<BoardTreasure>& type);

    BoardTreasure* Init(const TTreasure& placed, BoardTile& anchor, int layer);
    /// Reveals the treasure; its rewards fly a moment later. Gives the seconds the board is held for it.
    float RemoveTreasure();
    void Destroy() override;

private:
    engine::Routine Frames();
    engine::Routine Removal(float delay);

    engine::Ref<engine::SpriteRenderer> icon;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<engine::Node> particles;
    const TTreasure* treasure = nullptr;
    engine::Ref<BoardTile> tile;
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
};

/// An icon that flies a reward, a coin or a collected piece from a point to its place in the header or the tray.
class BoardRewardIcon : public Harrowfen::Utils::PoolableUI {
public:
    using Callback = std::function<void(BoardRewardIcon&)>;

    static void Describe(engine::Description<BoardRewardIcon>& type);

    /// Flies from `source` to `target` (world points of the interface's plane) after `delay`; `blinkTarget` blinks
    /// just before it lands; `done` hears of the landing.
    BoardRewardIcon* Init(std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<engine::Sprite> targetSprite,
                          glm::vec2 source, glm::vec2 target, float extraScale, float delay, IBlinkable* blinkTarget,
                          Callback done, int layer);
    void Destroy() override;
    bool Flying() const { return !ended && delay <= 0; }

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> targetIcon;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::ParticleSystem> bigParticles;
    std::shared_ptr<engine::Sprite> DefaultSprite;
    float AnimSpeed = 1;
    glm::vec2 DefaultSize{80, 80};
    engine::Curve ScaleCurve;
    engine::Curve ScaleMultiplierCurveX;
    engine::Curve ScaleMultiplierCurveY;
    engine::Curve PositionCurve;
    engine::Curve RotationCurve;
    engine::Curve ScaleAddCurve;
    engine::Curve MorphCurve;

    glm::vec2 source{0};
    glm::vec2 target{0};
    float delay = 0;
    float moveTimer = 0;
    float extraScale = 0;
    bool ended = false;
    bool defaultParticle = false;
    bool doMorph = false;
    IBlinkable* blinkTarget = nullptr;
    Callback callback;
};

/// The short puff shown where a transition paid nothing visible. It lives on the header's interface, so its
/// picture is an interface image placed at the point of the header's plane over the paying cell.
class NoRewardPuff : public Harrowfen::Utils::Poolable {
public:
    using Callback = std::function<void(NoRewardPuff&)>;
    static constexpr float SECONDS = 1.5f;

    static void Describe(engine::Description<NoRewardPuff>& type);
    NoRewardPuff* Init(std::shared_ptr<engine::Sprite> sprite, glm::vec3 worldPos, Callback done);
    void Destroy() override;

private:
    engine::Routine Later();

    engine::Ref<engine::Image> spriteRenderer;
    engine::Ref<engine::ClipPlayer> anim;
    Callback callback;
};

} // namespace brindlemoor
