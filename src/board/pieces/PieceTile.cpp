/*
 * Runs one cell of a piece: its picture, its lean towards the camera, the marker for a refusing
 * cell and its removal. Init brings a pooled tile back to a known look and places it, and SetState
 * then shows or hides the marker as the ground under the tile changes. RemoveAndReturnDelay plays
 * one of two endings, chosen by Wasted, and leads to Destroy. Wasted therefore has to be set
 * before that call, and while it is set SetState is ignored.
 */
#include "board/pieces/PieceTile.h"

#include <fmt/format.h>

#include "board/BoardPictures.h"
#include "board/pieces/Piece.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/AnimationExtensions.h"
#include "foundation/utils/hex/TileLayout.h"
#include "levels/definition/TAddition.h"
#include "levels/play/Game.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::AnimationExtensions;

constexpr float HOLDER_DROP = -40;
constexpr float MARKER_PUNCH = 0.4f;
constexpr float MARKER_PUNCH_SECONDS = 0.28f;
constexpr int MARKER_VIBRATO = 8;
constexpr float MARKER_ELASTICITY = 0.7f;
constexpr float FADE_SECONDS = 0.2f;
constexpr float SHRINK_SECONDS = 0.21f;
constexpr float WASTED_SECONDS = 1;
constexpr float REMOVE_SHRINK = 0.3f;
constexpr float REMOVE_SHRINK_SECONDS = 0.2f;
constexpr float REMOVE_FADE_SECONDS = 0.1f;

// Ends the tweens already running on the renderer, so that an older fade cannot pull the alpha the
// other way.
void FadeTo(engine::SpriteRenderer* renderer, float alpha, float seconds) {
    if (!renderer) return;
    engine::Tween::KillTarget(*renderer);
    engine::Tween::Fade(*renderer, alpha, seconds);
}

void SetAlpha(engine::SpriteRenderer* renderer, engine::Color colour) {
    if (renderer) renderer->SetColor(colour);
}

} // namespace

void PieceTile::Describe(engine::Description<PieceTile>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("holder", &PieceTile::holder);
    type.Field("image", &PieceTile::image);
    type.Field("shadow", &PieceTile::shadow);
    type.Field("animation", &PieceTile::_animation);
    type.Field("illegal", &PieceTile::illegal);
    type.Field("illegalCross", &PieceTile::illegalCross);
    type.Field("illegalGlow", &PieceTile::illegalGlow);
    type.Field("illegalIdle", &PieceTile::illegalIdle);
}
ENGINE_REGISTER(PieceTile);

PieceTile* PieceTile::Init(Piece& owner, Harrowfen::Utils::Hex::Tile cell, glm::vec2 tilesOffset,
                           const TAddition& carried) {
    Wasted = false;
    piece = &owner;
    tile = cell;
    offset = tilesOffset;
    addition = &carried;
    _valid = PieceTileState::NONE;
    // The last use may have left the holder shrunk to 0.3 and the pictures faded out, so position,
    // scale and colours are all set back here.
    if (holder) {
        engine::Tween::KillTarget(*holder);
        holder->SetLocalPosition({0, HOLDER_DROP, 0});
        holder->SetLocalScale(glm::vec3(1));
    }
    holderAlpha = 1;
    SetAlpha(image.Get(), engine::Color::White());
    SetAlpha(shadow.Get(), engine::Color::White());
    if (image) {
        image->SetSprite(BoardPicture(carried.animation.GetSprite()));
        image->SetAddColor(engine::Color::Black());
    }
    if (illegalIdle) illegalIdle->Stop();
    if (illegal) {
        illegal->SetActive(false);
        illegal->SetLocalScale(glm::vec3(1));
    }
    SetAlpha(illegalCross.Get(), {1, 1, 1, 0});
    SetAlpha(illegalGlow.Get(), {1, 1, 1, 0});
    UpdateTileSize();
    return this;
}

void PieceTile::UpdateTileSize() {
    const Game* game = Game::Instance();
    const glm::vec2 size = game ? game->tileSize : glm::vec2(Game::DEFAULT_TILE_SIZE);
    if (auto* rect = rectTransform()) rect->SetSizeDelta(size);
    // The offset is counted in cells: -0.5 on a cell 100 wide moves the tile by -50.
    const glm::vec2 at = Harrowfen::Utils::Hex::TileLayout::TileToPixel({size, {0, 0}}, tile) + offset * size;
    GetNode().SetLocalPosition({at, 0});
    // Comes after the move, because the angle is worked out from the holder's world position.
    UpdateRotation();
}

void PieceTile::UpdateRotation() {
    // The holder faces the camera about the horizontal axis only, as the board's cells do.
    const Game* game = Game::Instance();
    const engine::Node* camera = game && game->cameraWorld ? &game->cameraWorld->GetNode() : nullptr;
    if (!holder || !camera) return;
    glm::vec3 along = holder->Position() - camera->Position();
    along.x = 0;
    // A zero vector cannot be normalized, so the holder keeps its old rotation.
    if (glm::dot(along, along) <= 0) return;
    const glm::quat world = glm::quatLookAtLH(glm::normalize(along), glm::vec3(0, 1, 0));
    const engine::Node* parent = holder->Parent();
    // Taking out the parent's rotation turns the world rotation into the local one the holder
    // needs.
    holder->SetLocalRotation((parent ? glm::inverse(parent->Rotation()) : glm::quat(1, 0, 0, 0)) * world);
}

void PieceTile::SetState(PieceTileState value) {
    // Setting the current state again must not restart the punch and the fades.
    if (value == _valid || Wasted) return;
    _valid = value;
    if (illegal) engine::Tween::KillTarget(*illegal);
    if (illegalCross) engine::Tween::KillTarget(*illegalCross);
    if (illegalGlow) engine::Tween::KillTarget(*illegalGlow);
    switch (value) {
        case PieceTileState::STORAGE:
        case PieceTileState::VALID:
            if (illegal && illegal->ActiveSelf()) {
                if (illegalIdle) illegalIdle->Stop();
                FadeTo(illegalGlow.Get(), 0, FADE_SECONDS);
                FadeTo(illegalCross.Get(), 0, FADE_SECONDS);
                engine::Ref<engine::Node> marker = illegal;
                // The marker is switched off only when the shrink ends; the fades take 0.2 s and
                // the shrink 0.21 s, so the fades have run out by then.
                engine::Tween::Scale(*illegal, 0.0f, SHRINK_SECONDS).OnComplete([marker] {
                    if (marker) marker->SetActive(false);
                });
            }
            break;
        case PieceTileState::INVALID:
        case PieceTileState::INVALID_FIRST:
        case PieceTileState::INVALID_TRANSITION:
            if (illegal) {
                illegal->SetActive(true);
                // A shrink cut short above leaves a scale below 1, and the punch has to start from
                // full size.
                illegal->SetLocalScale(glm::vec3(1));
                engine::Ref<engine::ClipPlayer> idle = illegalIdle;
                engine::Tween::PunchScale(*illegal, glm::vec3(MARKER_PUNCH), MARKER_PUNCH_SECONDS, MARKER_VIBRATO,
                                          MARKER_ELASTICITY)
                    .OnComplete([idle] {
                        if (idle) idle->Play();
                    });
            }
            FadeTo(illegalGlow.Get(), 1, FADE_SECONDS);
            // INVALID alone brings up the cross; the other two refusals show the glow without it.
            FadeTo(illegalCross.Get(), value == PieceTileState::INVALID ? 1.0f : 0.0f, FADE_SECONDS);
            break;
        case PieceTileState::NONE: break;
    }
}

// Gives 1 second for a wasted tile, which plays its clip, and 0.2 for any other, which shrinks and
// fades. An inactive tile does not wait in a routine and is destroyed at once, yet the caller
// still gets the same number.
float PieceTile::RemoveAndReturnDelay() {
    StopAllRoutines();
    if (illegal) {
        engine::Tween::KillTarget(*illegal);
        illegal->SetActive(false);
    }
    float delay = REMOVE_SHRINK_SECONDS;
    if (Wasted) {
        if (_animation) _animation->Play();
        delay = WASTED_SECONDS;
    } else if (holder) {
        engine::Tween::Scale(*holder, REMOVE_SHRINK, REMOVE_SHRINK_SECONDS);
        FadeTo(image.Get(), 0, REMOVE_FADE_SECONDS);
        FadeTo(shadow.Get(), 0, REMOVE_FADE_SECONDS);
    }
    if (IsActiveAndEnabled())
        StartRoutine(DestroyAfter(delay));
    else
        Destroy();
    return delay;
}

engine::Routine PieceTile::DestroyAfter(float seconds) {
    co_await engine::Seconds{seconds};
    Destroy();
}

// Drops the tweens, sprite, owner and addition of this use before the base class takes over, so
// that PoolableUI::Destroy has to stay last.
void PieceTile::Destroy() {
    Wasted = false;
    StopAllRoutines();
    if (_animation) AnimationExtensions::Reset(*_animation);
    _valid = PieceTileState::NONE;
    if (illegalIdle) illegalIdle->Stop();
    if (holder) engine::Tween::KillTarget(*holder);
    if (image) {
        engine::Tween::KillTarget(*image);
        image->SetSprite(nullptr);
    }
    if (shadow) engine::Tween::KillTarget(*shadow);
    piece.Reset();
    addition = nullptr;
    PoolableUI::Destroy();
}

std::string PieceTile::ToString() const {
    return fmt::format("[PieceTile x:{} y:{} addition: {}]", tile.x, tile.y, addition ? addition->id : "");
}

} // namespace brindlemoor
