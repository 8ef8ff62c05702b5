// The drop of a pipette on a cell: a short animation, after which the cell applies its "pipette" transition as
// long as its state has one.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class ClipPlayer;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

namespace brindlemoor {

class BoardTile;

class PipetteEffect : public Harrowfen::Utils::Poolable {
public:
    static constexpr float BELOW_CELL = -110;
    static constexpr float NUKE_SECONDS = 1.4f;
    static constexpr float FIREWORKS_SECONDS = 0.1f;

    static void Describe(engine::Description<PipetteEffect>& type);
    PipetteEffect* Init(BoardTile& tile, glm::vec3 piecePosition, int layer);
    void PlayTransitionParticle();
    void Destroy() override;

private:
    engine::Routine Play();

    engine::Ref<engine::ParticleSystem> Fireworks;
    engine::Ref<engine::ParticleSystem> TransitionParticle;
    engine::Ref<engine::Node> Nuke;
    engine::Ref<engine::SpriteRenderer> NukeRenderer;
    engine::Ref<engine::ClipPlayer> NukeAnimation;
    engine::Ref<BoardTile> boardTile;
    glm::vec3 initialPiecePosition{0};
};

} // namespace brindlemoor
