/*
 * Shows a cell's change by moving one clip from its start to its end while two renderers hold the
 * pictures of the start and end stage. Init picks the pictures by frame number, then holds the
 * clip at speed 0 and lets a tween advance its normalized time, so the length of the change
 * follows GameTimeFactor. The end of the tween calls Finish, while a change with nothing to play
 * goes through CompleteNextFrame. Without a tile the item is only posed, and no completion is
 * scheduled. Destroy ends routines, tweens and the callback before handing over to Poolable.
 */
#include "board/items/BoardTileItemAnimationSimple.h"

#include "board/tiles/BoardTile.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "foundation/utils/AnimationExtensions.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TAnimation.h"
#include "levels/definition/TState.h"

namespace brindlemoor {

void StageSprite::Describe(engine::Description<StageSprite>& type) {
    type.Field("sprite", &StageSprite::sprite);
    type.Field("pivotOffset", &StageSprite::pivotOffset);
}

void BoardTileItemAnimationSimple::Describe(engine::Description<BoardTileItemAnimationSimple>& type) {
    type.Base<BoardTileItem>();
    type.Field("scale", &BoardTileItemAnimationSimple::scale);
    type.Field("beforeRenderer", &BoardTileItemAnimationSimple::beforeRenderer);
    type.Field("afterRenderer", &BoardTileItemAnimationSimple::afterRenderer);
    type.Field("Stages", &BoardTileItemAnimationSimple::Stages);
    type.Field("anim", &BoardTileItemAnimationSimple::anim);
    type.Operation("OnState", &BoardTileItemAnimationSimple::OnState);
    type.Operation("Screenshake", &BoardTileItemAnimationSimple::Screenshake);
    type.Operation("OnAction", &BoardTileItemAnimationSimple::OnAction);
}
ENGINE_REGISTER(BoardTileItemAnimationSimple);

// Both flags are computed only here, and the two Trigger methods play nothing while their flag is
// false, so a clip added to the player later goes unnoticed.
void BoardTileItemAnimationSimple::OnCreate() {
    if (!anim) anim = GetComponent<engine::ClipPlayer>();
    hasShakeAnimation = anim && anim->HasClip(animShake);
    hasWaitForExplodeAnimation = anim && anim->HasClip(animWaitForExplode);
}

BoardTileItem* BoardTileItemAnimationSimple::Init(BoardTile* tile, const TAnimation& animation, float /*showDelay*/,
                                                  std::function<void()> done, int layer) {
    Harrowfen::Utils::Utilities::SetLayer(this, layer, true);
    animating = false;
    if (!anim) anim = GetComponent<engine::ClipPlayer>();
    if (anim) anim->SetEnabled(true);
    callback = std::move(done);
    GetNode().SetLocalScale(glm::vec3(scale));

    // Frame numbers index Stages directly and anything outside gives null: with 3 stages, 0 to 2
    // are valid, -1 and 3 are not. A missing start stage leaves the sprites of both renderers as
    // they were; a missing end stage leaves only the after sprite.
    const auto stage = [this](int frame) -> const StageSprite* {
        return frame >= 0 && frame < static_cast<int>(Stages.size()) ? &Stages[static_cast<std::size_t>(frame)]
                                                                     : nullptr;
    };
    if (const StageSprite* before = stage(animation.frameStart)) {
        if (beforeRenderer) beforeRenderer->SetSprite(before->sprite);
        if (const StageSprite* after = stage(animation.frameEnd)) {
            if (afterRenderer) afterRenderer->SetSprite(after->sprite);
        } else {
            engine::LogWarning("{}", tile && tile->State() ? tile->State()->id : std::string());
        }
    } else {
        engine::LogWarning("{}", tile && tile->State() ? tile->State()->id : std::string());
    }
    if (beforeRenderer) beforeRenderer->SetAddColor(engine::Color::Black());
    if (afterRenderer) afterRenderer->SetAddColor(engine::Color::Black());

    if (tile && animation.frameStart == animation.frameEnd) {
        StartRoutine(CompleteNextFrame());
        return this;
    }
    animTween.Kill();
    engine::ClipState* state = anim ? anim->State(animTransition) : nullptr;
    if (!state) {
        // A template without the transition clip shows the end stage and completes next frame.
        if (tile) StartRoutine(CompleteNextFrame());
        return this;
    }
    // Speed 0 keeps the clip from advancing by itself, since the tween below sets its time. Sample
    // applies the pose of time 0 at once, so a reused item does not show the pose it was left in.
    state->SetNormalizedTime(0);
    state->SetSpeed(0);
    anim->Play(animTransition, true);
    anim->Sample();
    if (!tile) return this;

    engine::Ref<engine::ClipPlayer> player = anim;
    // The state is looked up by name on each step rather than kept as a pointer. If it is gone,
    // the reader reports 1, the tween's target.
    const auto get = [player] {
        const engine::ClipState* held = player ? player->State(animTransition) : nullptr;
        return held ? held->NormalizedTime() : 1.0f;
    };
    const auto set = [player](float value) {
        if (engine::ClipState* held = player ? player->State(animTransition) : nullptr) held->SetNormalizedTime(value);
    };
    // A clip of 0.6 seconds with a factor of 0.5 takes 0.3 seconds. The handle is emptied before
    // Finish, so whatever Finish leads to does not meet the ended tween.
    animTween = engine::Tween::To(*this, get, set, 1.0f, state->Length() * GameTimeFactor())
                    .Ease(engine::Ease::LINEAR)
                    .OnComplete([this] {
                        animTween = {};
                        Finish();
                    });
    PlayParticle(animation.particle, GameTimeFactor());
    return this;
}

void BoardTileItemAnimationSimple::Flash(float duration, float colorIntensity) {
    FlashRenderer(beforeRenderer.Get(), duration, colorIntensity);
}

void BoardTileItemAnimationSimple::TriggerShake() {
    if (hasShakeAnimation && anim) anim->Play(animShake, false);
}

void BoardTileItemAnimationSimple::TriggerBombWaitToExplode(bool /*seed*/) {
    if (hasWaitForExplodeAnimation && anim) anim->Play(animWaitForExplode, false);
}

void BoardTileItemAnimationSimple::Destroy() {
    if (IsDestroyed()) return;
    // Routines stop first, so a pending CompleteNextFrame cannot complete a cell for an item that
    // is being given up.
    StopAllRoutines();
    if (beforeRenderer) engine::Tween::KillId(beforeRenderer.Get());
    if (anim) Harrowfen::Utils::AnimationExtensions::Reset(*anim);
    animTween.Kill();
    animTween = {};
    callback = {};
    Poolable::Destroy();
}

} // namespace brindlemoor
