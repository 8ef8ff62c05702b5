/*
 * Runs a timed sequence on one cell: sounds, flash and drop animation first, fireworks after 1.4
 * seconds, and the cell's PIPETTE transition 0.1 seconds later. Init stores the cell and the
 * piece's position before it starts Play, which reads both. The cell's waitingForTransition flag
 * is raised for the wait and lowered by Play, or by Destroy if the effect ends early.
 */
#include "board/effects/PipetteEffect.h"

#include "board/BoardSounds.h"
#include "board/tiles/BoardTile.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TAddition.h"

namespace brindlemoor {

void PipetteEffect::Describe(engine::Description<PipetteEffect>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("Fireworks", &PipetteEffect::Fireworks);
    type.Field("TransitionParticle", &PipetteEffect::TransitionParticle);
    type.Field("Nuke", &PipetteEffect::Nuke);
    type.Field("NukeRenderer", &PipetteEffect::NukeRenderer);
    type.Field("NukeAnimation", &PipetteEffect::NukeAnimation);
}
ENGINE_REGISTER(PipetteEffect);

PipetteEffect* PipetteEffect::Init(BoardTile& tile, glm::vec3 piecePosition, int layer) {
    Harrowfen::Utils::Utilities::SetLayer(this, layer, true);
    GetNode().SetLocalPosition({0, BELOW_CELL, 0});
    boardTile = &tile;
    initialPiecePosition = piecePosition;
    StartRoutine(Play());
    return this;
}

engine::Routine PipetteEffect::Play() {
    BoardSounds::PlayOneShot(BoardSounds::Sound::pipette, GetNode().Position());
    BoardSounds::PlayOneShot(BoardSounds::Sound::dust, GetNode().Position());
    if (Nuke) {
        Nuke->SetActive(true);
        Nuke->SetPosition(initialPiecePosition);
    }
    if (NukeRenderer) NukeRenderer->SetEnabled(true);
    if (NukeAnimation) NukeAnimation->Play();
    if (BoardTile* cell = boardTile.Get()) {
        cell->FlashItem(0.5f, 0, 1);
        cell->waitingForTransition = true;
    }
    co_await engine::Seconds{NUKE_SECONDS};
    if (Fireworks) Fireworks->Play();
    co_await engine::Seconds{FIREWORKS_SECONDS};
    PlayTransitionParticle();
    // Fetched again because the cell may have gone during the waits; without one there is nothing
    // left to transit.
    BoardTile* cell = boardTile.Get();
    if (!cell) co_return;
    cell->waitingForTransition = false;
    // A cell whose state takes no pipette now (its repeats ran out meanwhile) lets the effect go at once.
    if (!cell->Transit(TAddition::PIPETTE, true, 0)) cell->PipetteDone();
}

void PipetteEffect::PlayTransitionParticle() {
    if (TransitionParticle) TransitionParticle->Play();
}

void PipetteEffect::Destroy() {
    if (Nuke) Nuke->SetActive(false);
    // Stopped first, so that Play cannot wake later and transit the cell for an effect already
    // given back.
    StopAllRoutines();
    // If the cell meanwhile names another effect as its active one, the flag belongs to that
    // effect and has to stay raised.
    if (BoardTile* cell = boardTile.Get(); cell && cell->ActivePipetteEffect.Get() == this)
        cell->waitingForTransition = false;
    boardTile.Reset();
    Poolable::Destroy();
}

} // namespace brindlemoor
