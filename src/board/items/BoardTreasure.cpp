/*
 * Hidden treasures, flying reward icons and short puffs are run here, each as a pooled object that
 * times its own end. A treasure lies as a dark shape until it is removed, then shows its animated
 * picture and asks the game's header to fly its rewards before it goes back to the pool. Flying
 * icons advance once a frame in LateUpdate along curves, while treasures and puffs rely on
 * routines. Each Init resets what an earlier use may have left, and each Destroy drops borrowed
 * pointers or callbacks.
 */
#include "board/items/BoardTreasure.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "board/Board.h"
#include "board/BoardPictures.h"
#include "board/tiles/BoardTile.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/AnimationExtensions.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/play/Game.h"
#include "presentation/hud/GameHeader.h"
#include "presentation/hud/IBlinkable.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Utilities;

constexpr engine::Color DARK_SHAPE{0, 0, 0, 0.784f};
// Part of the treasure's full height at which its rewards start.
constexpr float REWARD_HEIGHT = 0.4f;
// Flight progress, where 1 is the landing, after which the target blinks.
constexpr float BLINK_AT = 0.9f;
constexpr float BLINK_AT_DEFAULT = 0.95f;
constexpr float DEFAULT_SLOWER = 0.8f;
constexpr float LINGER = 2;

} // namespace

void BoardTreasure::Describe(engine::Description<BoardTreasure>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("icon", &BoardTreasure::icon);
    type.Field("spriteRenderer", &BoardTreasure::spriteRenderer);
    type.Field("animation", &BoardTreasure::_animation);
    type.Field("particles", &BoardTreasure::particles);
}
ENGINE_REGISTER(BoardTreasure);

// The placed treasure is kept by address and must outlive this object's use; the cell is held
// through a reference that is checked again before the rewards fly.
BoardTreasure* BoardTreasure::Init(const TTreasure& placed, BoardTile& anchor, int layer) {
    Utilities::SetLayer(this, layer, true);
    if (particles) particles->SetActive(false);
    treasure = &placed;
    tile = &anchor;
    GetNode().SetName("Treasure");
    const Game* game = Game::Instance();
    const glm::vec2 size = game ? game->tileSize : glm::vec2(60);
    // Moves from the middle of the first cell to the middle of the block: 3 by 2 cells of 60 give
    // an offset of 60 and 30, and a single cell gives none.
    const glm::vec2 centre((float(placed.size.x) - 1) * 0.5f * size.x, (float(placed.size.y) - 1) * 0.5f * size.y);
    GetNode().SetLocalPosition(glm::vec3(centre, 0));
    pictures.clear();
    for (const std::string& name : placed.animation.sprites)
        if (auto picture = BoardPicture(name)) pictures.push_back(std::move(picture));
    if (spriteRenderer) {
        spriteRenderer->GetNode().SetLocalRotation(glm::quat(1, 0, 0, 0));
        spriteRenderer->SetColor(DARK_SHAPE);
        spriteRenderer->SetSortingLayer("Background");
        spriteRenderer->SetOrderInLayer(2);
        spriteRenderer->SetEnabled(true);
        // The dark shape is the treasure's own outline, the picture named after it with "_shape".
        if (!pictures.empty())
            if (auto shape = BoardPicture(pictures.front()->name + "_shape", false)) spriteRenderer->SetSprite(shape);
    }
    if (icon) {
        // The picture stays hidden until RemoveTreasure, though Frames already steps it, so it
        // appears in mid-animation.
        icon->SetEnabled(false);
        icon->SetAddColor(engine::Color::Black());
    }
    StartRoutine(Frames());
    return this;
}

engine::Routine BoardTreasure::Frames() {
    // Besides having nothing to show, an empty list would make the remainder below divide by zero.
    if (pictures.empty() || !icon) co_return;
    std::size_t frame = 0;
    icon->SetSprite(pictures.front());
    while (true) {
        co_await engine::Seconds{1.0f / FPS};
        frame = (frame + 1) % pictures.size();
        icon->SetSprite(pictures[frame]);
    }
}

// The board is held for 1.2 seconds, just past the start of the rewards at 1.1; the treasure
// itself stays on view until 3 seconds.
float BoardTreasure::RemoveTreasure() {
    if (spriteRenderer) {
        spriteRenderer->SetSortingLayer("Default");
        // The shape goes to order 3 and the picture to 4 in the same layer, so the picture covers
        // its shape.
        spriteRenderer->SetOrderInLayer(3);
    }
    if (icon) {
        icon->SetEnabled(true);
        icon->SetSortingLayer("Default");
        icon->SetOrderInLayer(4);
    }
    if (particles) particles->SetActive(true);
    if (_animation) _animation->Play();
    StartRoutine(Removal(REWARD_DELAY));
    return REMOVE_SECONDS;
}

engine::Routine BoardTreasure::Removal(float delay) {
    co_await engine::Seconds{delay};
    const Game* game = Game::Instance();
    const BoardTile* anchor = tile.Get();
    // The game, header or cell may have gone during the wait; then the rewards' flight is skipped
    // but the treasure is still given back.
    if (game && game->header && anchor && treasure) {
        const glm::vec2 size = game->tileSize;
        const engine::Node* holder = anchor->GetHolderTrans() ? anchor->GetHolderTrans() : &anchor->GetNode();
        // For 3 by 2 cells of 60 the rewards start 60 across and 2 * 60 * 0.4 = 48 up, measured in
        // the holder's space.
        const glm::vec3 from = holder->TransformPoint(
            {(float(treasure->size.x) - 1) * 0.5f * size.x, float(treasure->size.y) * size.y * REWARD_HEIGHT, 0});
        game->header->AddRewards(from, treasure->rewards, REWARD_EXTRA_SCALE);
    }
    // The delay already spent is taken off, so the whole removal lasts 3 seconds: 1.1 and then
    // 1.9.
    co_await engine::Seconds{LINGER_UNTIL - delay};
    Destroy();
}

void BoardTreasure::Destroy() {
    // Stops the endless Frames loop before the pictures it indexes are cleared.
    StopAllRoutines();
    if (icon) {
        icon->SetAddColor(engine::Color::Black());
        icon->SetSprite(nullptr);
        icon->SetSortingLayer("Background");
    }
    if (spriteRenderer) {
        spriteRenderer->SetSprite(nullptr);
        spriteRenderer->SetOrderInLayer(2);
    }
    if (_animation) Harrowfen::Utils::AnimationExtensions::Reset(*_animation);
    treasure = nullptr;
    tile.Reset();
    pictures.clear();
    Poolable::Destroy();
}

void BoardRewardIcon::Describe(engine::Description<BoardRewardIcon>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("icon", &BoardRewardIcon::icon);
    type.Field("targetIcon", &BoardRewardIcon::targetIcon);
    type.Field("particles", &BoardRewardIcon::particles);
    type.Field("bigParticles", &BoardRewardIcon::bigParticles);
    type.Field("DefaultSprite", &BoardRewardIcon::DefaultSprite);
    type.Field("DefaultSize", &BoardRewardIcon::DefaultSize);
    type.Field("AnimSpeed", &BoardRewardIcon::AnimSpeed);
    type.Field("ScaleCurve", &BoardRewardIcon::ScaleCurve);
    type.Field("ScaleMultiplierCurveX", &BoardRewardIcon::ScaleMultiplierCurveX);
    type.Field("ScaleMultiplierCurveY", &BoardRewardIcon::ScaleMultiplierCurveY);
    type.Field("PositionCurve", &BoardRewardIcon::PositionCurve);
    type.Field("RotationCurve", &BoardRewardIcon::RotationCurve);
    type.Field("ScaleAddCurve", &BoardRewardIcon::ScaleAddCurve);
    type.Field("MorphCurve", &BoardRewardIcon::MorphCurve);
}
ENGINE_REGISTER(BoardRewardIcon);

BoardRewardIcon* BoardRewardIcon::Init(std::shared_ptr<engine::Sprite> sprite,
                                       std::shared_ptr<engine::Sprite> targetSprite, glm::vec2 from, glm::vec2 to,
                                       float extra, float wait, IBlinkable* blink, Callback done, int layer) {
    Utilities::SetLayer(this, layer, true);
    // No sprite selects the plain mode: the default picture and its particles, a slower flight,
    // and no scaling, turning or morphing.
    defaultParticle = !sprite;
    if (particles) particles->Stop(true);
    if (bigParticles) bigParticles->Stop(true);
    if (icon) icon->SetColor(engine::Color::White());
    // The target picture starts fully transparent, since the morph fades it in over the first one.
    if (targetIcon) targetIcon->SetColor({1, 1, 1, 0});
    if (!sprite) {
        if (icon) {
            icon->SetSprite(DefaultSprite);
            icon->Transform().SetSizeDelta(DefaultSize);
        }
        if (particles) particles->Play();
        doMorph = false;
    } else {
        if (icon) {
            icon->SetSprite(sprite);
            icon->SetNativeSize();
        }
        if (auto* rect = rectTransform()) rect->SetSizeDelta(sprite->size);
        doMorph = targetSprite != nullptr;
        if (targetIcon) {
            targetIcon->SetSprite(targetSprite);
            if (targetSprite) targetIcon->SetNativeSize();
            targetIcon->SetEnabled(doMorph);
        }
        if (bigParticles && sprite->name == "ui/icon_coin") bigParticles->Play();
    }
    callback = std::move(done);
    GetNode().SetPosition(glm::vec3(from, GetNode().Position().z));
    delay = wait;
    blinkTarget = blink;
    source = from;
    target = to;
    extraScale = extra;
    // An icon with a delay stays invisible until LateUpdate has counted it down.
    if (icon) icon->SetEnabled(delay <= 0);
    if (targetIcon) targetIcon->SetEnabled(delay <= 0 && doMorph);
    GetNode().SetLocalRotation(glm::quat(1, 0, 0, 0));
    GetNode().SetLocalScale(glm::vec3(1));
    ended = false;
    moveTimer = 0;
    return this;
}

// One timer drives the flight from 0 to 1, and delay serves twice: as the wait before the start
// and, once ended, as the time left before the icon is given back.
void BoardRewardIcon::LateUpdate() {
    if (IsPooled()) return;
    const Game* game = Game::Instance();
    // A missing game or a factor of 0 or less counts as 1, which avoids dividing by zero. With a
    // factor of 2, a frame of 0.02 seconds advances the icon by 0.01.
    const float factor = game && game->TimeFactor() > 0 ? game->TimeFactor() : 1;
    const float dt = engine::Time::DeltaTime() / factor;
    if (ended) {
        if (delay > 0) {
            delay -= dt;
            if (delay <= 0) Destroy();
        }
        return;
    }
    if (delay > 0) {
        delay -= dt;
        if (delay > 0) return;
        if (targetIcon) targetIcon->SetEnabled(doMorph);
        if (icon) {
            icon->SetEnabled(true);
            icon->GetNode().SetLocalScale(glm::vec3(0));
        }
        moveTimer = 0;
    }
    // At an AnimSpeed of 1 a flight takes 1 second; the plain icon at 0.8 of that speed takes
    // 1.25.
    moveTimer += dt * AnimSpeed * (defaultParticle ? DEFAULT_SLOWER : 1.0f);
    const float t = moveTimer;
    // The fallback is capped at 1, because the last step can carry the timer past the end and the
    // icon would overshoot its target.
    const float along = PositionCurve.EvaluateOr(t, std::min(t, 1.0f));
    GetNode().SetPosition(glm::vec3(source + (target - source) * along, GetNode().Position().z));
    if (!defaultParticle) {
        // The extra scale is weighted by its own curve: a base of 1, a curve value of 0.5 and an
        // extra of 2 give 2. The X and Y curves then stretch each side separately.
        const float grow = ScaleCurve.EvaluateOr(t, 1) + ScaleAddCurve.EvaluateOr(t, 0) * extraScale;
        GetNode().SetLocalScale(
            glm::vec3(grow * ScaleMultiplierCurveX.EvaluateOr(t, 1), grow * ScaleMultiplierCurveY.EvaluateOr(t, 1), 1));
        GetNode().SetLocalEulerAngles({0, 0, RotationCurve.EvaluateOr(t, 0)});
        if (icon) icon->GetNode().SetLocalScale(glm::vec3(1));
        if (doMorph) {
            // The two opacities add up to 1: a morph of 0.25 shows the first picture at 0.75 and
            // the target at 0.25.
            const float morph = MorphCurve.EvaluateOr(t, t);
            if (icon) icon->SetColor({1, 1, 1, 1 - morph});
            if (targetIcon) targetIcon->SetColor({1, 1, 1, morph});
        }
    } else if (icon) {
        icon->GetNode().SetLocalScale(glm::vec3(1));
    }
    if (moveTimer > (defaultParticle ? BLINK_AT_DEFAULT : BLINK_AT) && blinkTarget) {
        // The pointer is cleared as it is used, so the target blinks once although the condition
        // holds in later frames too.
        std::exchange(blinkTarget, nullptr)->Blink();
    }
    if (moveTimer > 1) {
        // The callback is emptied before it is called, so the landing is reported once.
        if (auto done = std::exchange(callback, {})) done(*this);
        ended = true;
        if (icon) icon->SetEnabled(false);
        if (targetIcon) targetIcon->SetEnabled(false);
        // The pictures are off, but the object stays out of the pool for 2 more seconds before
        // LateUpdate destroys it.
        delay = LINGER;
        moveTimer = 0;
    }
}

// An icon destroyed in flight drops its callback uncalled and doesn't blink its target.
void BoardRewardIcon::Destroy() {
    blinkTarget = nullptr;
    callback = {};
    PoolableUI::Destroy();
}

void NoRewardPuff::Describe(engine::Description<NoRewardPuff>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("spriteRenderer", &NoRewardPuff::spriteRenderer);
    type.Field("anim", &NoRewardPuff::anim);
}
ENGINE_REGISTER(NoRewardPuff);

// Later ends the puff after a fixed 1.5 seconds, whatever the length of its clip.
NoRewardPuff* NoRewardPuff::Init(std::shared_ptr<engine::Sprite> sprite, glm::vec3 worldPos, Callback done) {
    callback = std::move(done);
    GetNode().SetPosition(worldPos);
    if (spriteRenderer) {
        spriteRenderer->SetSprite(std::move(sprite));
        spriteRenderer->SetNativeSize();
    }
    if (anim) anim->Play();
    StartRoutine(Later());
    return this;
}

engine::Routine NoRewardPuff::Later() {
    co_await engine::Seconds{SECONDS};
    // Listeners hear of the end before Destroy, while the puff still has its picture and place.
    // Destroying it earlier stops this routine, and done is never called.
    if (auto done = std::exchange(callback, {})) done(*this);
    Destroy();
}

void NoRewardPuff::Destroy() {
    callback = {};
    if (anim) anim->Stop();
    StopAllRoutines();
    Poolable::Destroy();
}

} // namespace brindlemoor
