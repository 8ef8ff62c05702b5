/*
 * Two kinds of picture-by-picture animation are stepped here by routines that wait, advance a
 * frame and finally report the end. One walks a range of the template's own pictures in either
 * direction and may loop; the other loads the pictures named by the animation and runs through
 * them once. Init chooses between playing on a cell and standing still on the GUI layer when there
 * is no cell. Destroy stops the routine and drops pictures and callback, so that a pooled item
 * starts empty.
 */
#include "board/items/BoardTileItemSprites.h"

#include <algorithm>

#include "board/BoardPictures.h"
#include "board/BoardSounds.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TAnimation.h"

namespace brindlemoor {

using Harrowfen::Utils::Utilities;

void BoardTileItemSprites::Describe(engine::Description<BoardTileItemSprites>& type) {
    type.Base<BoardTileItem>();
    type.Field("scale", &BoardTileItemSprites::scale);
    type.Field("renderer", &BoardTileItemSprites::renderer);
    type.Field("sprites", &BoardTileItemSprites::sprites);
    type.Field("animationStartSound", &BoardTileItemSprites::animationStartSound);
}
ENGINE_REGISTER(BoardTileItemSprites);

// The value is stored without clamping, because Frames compares the stored frame with the range to
// see that the run is over.
void BoardTileItemSprites::SetFrame(int value) {
    frame = value;
    ShowFrame(renderer.Get(), sprites, value);
}

BoardTileItem* BoardTileItemSprites::Init(BoardTile* tile, const TAnimation& played, float /*showDelay*/,
                                          std::function<void()> done, int layer) {
    Utilities::SetLayer(this, layer, true);
    // The maximum guards the division: 25 frames a second give 0.04 seconds a frame, and 0 is
    // treated as 1.
    wait = 1.0f / float(std::max(1, played.fps));
    // A Frames routine from an earlier Init would otherwise step the same frame counter alongside
    // the new one.
    StopAllRoutines();
    animation = &played;
    animating = false;
    callback = std::move(done);
    GetNode().SetLocalScale(glm::vec3(scale));
    // Black as an added colour adds nothing, so this clears any tint left on the renderer.
    if (renderer) renderer->SetAddColor(engine::Color::Black());
    SetFrame(played.direction == TAnimation::Direction::REVERSE ? played.frameEnd : played.frameStart);
    // A single frame has nothing to step through, so on a cell it is completed one frame later and
    // no stepping routine starts.
    if (tile && played.frameStart == played.frameEnd) {
        StartRoutine(CompleteNextFrame());
        return this;
    }
    if (!tile) {
        GetNode().SetLayer(engine::Layers::GUI);
        return this;
    }
    PlayParticle(played.particle, GameTimeFactor());
    StartRoutine(Frames());
    GetNode().SetLayer(engine::Layers::DEFAULT);
    return this;
}

// Each frame is held for one wait before the next is set. A forward run over 3 to 6 without
// looping shows 3, 4, 5, 6, then steps to 7, which is outside the range and ends it after four
// waits.
engine::Routine BoardTileItemSprites::Frames() {
    animating = true;
    const TAnimation& played = *animation;
    const bool reverse = played.direction == TAnimation::Direction::REVERSE;
    while (true) {
        co_await engine::Seconds{wait};
        int next = frame + (reverse ? -1 : 1);
        // A looping run wraps before the range test, so it never ends by itself and goes on until
        // its routine is stopped. Over 3 to 6 it goes from 6 back to 3, or in reverse from 3 to 6;
        // the sound belongs to the forward wrap only.
        if (played.loop == TAnimation::Loop::LOOP) {
            if (next > played.frameEnd) {
                next = played.frameStart;
                BoardSounds::PlaySoundByName(animationStartSound, GetNode().Position());
            } else if (next < played.frameStart) {
                next = played.frameEnd;
            }
        }
        SetFrame(next);
        if (frame < played.frameStart || frame > played.frameEnd) {
            Finish();
            co_return;
        }
    }
}

void BoardTileItemSprites::Flash(float duration, float colorIntensity) {
    FlashRenderer(renderer.Get(), duration, colorIntensity);
}

void BoardTileItemSprites::Destroy() {
    animation = nullptr;
    frame = 0;
    if (renderer) {
        renderer->SetSprite(nullptr);
        // Tweens registered under this renderer must end here, or they would go on changing a
        // pooled item's picture.
        engine::Tween::KillId(renderer.Get());
    }
    StopAllRoutines();
    callback = {};
    animating = false;
    Poolable::Destroy();
}

void BoardTileItemImage::Describe(engine::Description<BoardTileItemImage>& type) {
    type.Base<BoardTileItem>();
    type.Field("spriteRenderer", &BoardTileItemImage::spriteRenderer);
}
ENGINE_REGISTER(BoardTileItemImage);

void BoardTileItemImage::OnCreate() {
    if (!spriteRenderer) return;
    spriteRenderer->SetEnabled(false);
    // The template's scale is remembered once, so that Init always scales from it and repeated
    // previews don't shrink the picture further.
    rendererScale = spriteRenderer->GetNode().LocalScale();
}

void BoardTileItemImage::SetFrame(int value) {
    // With no pictures the upper bound of the clamp would be -1, below its lower bound, which
    // std::clamp doesn't allow.
    if (sprites.empty()) return;
    frame = std::clamp(value, 0, FrameCount() - 1);
    if (spriteRenderer) spriteRenderer->SetSprite(sprites[static_cast<std::size_t>(frame)]);
}

BoardTileItem* BoardTileItemImage::Init(BoardTile* tile, const TAnimation& animation, float /*showDelay*/,
                                        std::function<void()> done, int layer) {
    Utilities::SetLayer(this, layer, true);
    sprites.clear();
    // Names without a picture are skipped, so the frame count can be smaller than the animation's
    // list.
    for (const std::string& name : animation.sprites)
        if (auto sprite = BoardPicture(name)) sprites.push_back(std::move(sprite));
    if (spriteRenderer) {
        spriteRenderer->SetEnabled(!sprites.empty());
        spriteRenderer->GetNode().SetLocalScale(rendererScale * (tile ? 1.0f : PREVIEW_SCALE));
    }
    SetFrame(0);
    if (tile) {
        Play(std::move(done));
        PlayParticle(animation.particle, GameTimeFactor());
        GetNode().SetLayer(engine::Layers::DEFAULT);
    } else {
        GetNode().SetLayer(engine::Layers::GUI);
    }
    return this;
}

// An inactive item completes within this call instead of starting a routine, so done may run
// before Init returns.
void BoardTileItemImage::Play(std::function<void()> done) {
    callback = std::move(done);
    if (!IsActiveAndEnabled()) {
        playing = false;
        Complete();
        return;
    }
    if (sprites.empty()) {
        // Nothing to show: the cell goes on, one frame later as after any transition.
        playing = false;
        StartRoutine(CompleteNextFrame());
        return;
    }
    playing = true;
    StartRoutine(Frames());
}

engine::Routine BoardTileItemImage::Frames() {
    const float wait = 1.0f / FPS;
    while (true) {
        co_await engine::Seconds{wait};
        if (frame + 1 >= FrameCount()) break;
        SetFrame(frame + 1);
    }
    playing = false;
    Complete();
}

void BoardTileItemImage::Destroy() {
    if (spriteRenderer) {
        spriteRenderer->SetEnabled(false);
        spriteRenderer->SetSprite(nullptr);
    }
    callback = {};
    StopAllRoutines();
    frame = 0;
    sprites.clear();
    playing = false;
    Poolable::Destroy();
}

} // namespace brindlemoor
