/*
 * Flies an icon to a board cell and makes that cell explode on arrival. Init places the object and
 * sets the wait; LateUpdate then takes it through waiting, flying and lingering, and finally calls
 * Destroy. `delay` serves twice, as the wait before the start and as the linger time after
 * landing, with `ended` telling the two apart. Depart makes the header count down as a flight
 * begins.
 */
#include "levels/play/MovesLeftReward.h"

#include <glm/glm.hpp>

#include "board/tiles/BoardTile.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "levels/definition/GameData.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "presentation/hud/GameHeader.h"

namespace brindlemoor {
void MovesLeftReward::Describe(engine::Description<MovesLeftReward>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("icon", &MovesLeftReward::icon);
    type.Field("AnimSpeed", &MovesLeftReward::AnimSpeed);
    type.Field("ScaleCurve", &MovesLeftReward::ScaleCurve);
    type.Field("ScaleMultiplierCurveX", &MovesLeftReward::ScaleMultiplierCurveX);
    type.Field("ScaleMultiplierCurveY", &MovesLeftReward::ScaleMultiplierCurveY);
    type.Field("PositionCurve", &MovesLeftReward::PositionCurve);
    type.Field("RotationCurve", &MovesLeftReward::RotationCurve);
    type.Field("distance", &MovesLeftReward::distance);
    type.Field("doScale", &MovesLeftReward::doScale);
}
ENGINE_REGISTER(MovesLeftReward);

// Objects come back from a pool, so position, rotation, scale, timer and flags are all set anew.
// An unknown addition leaves the picture without a sprite, but the flight still takes place.
MovesLeftReward* MovesLeftReward::Init(glm::vec3 from, glm::vec3 to, float wait, BoardTile* tile,
                                       std::string targetAddition, const TState* state) {
    const GameModel* model = Game::Model();
    const TAddition* addition = model && model->Data() ? model->Data()->GetAddition(targetAddition) : nullptr;
    if (engine::Image* picture = icon.Get()) {
        picture->SetSprite(addition ? engine::Sprites::Find(addition->animation.GetSprite(), false) : nullptr);
        picture->SetNativeSize();
    }
    GetNode().SetPosition(from);
    delay = wait;
    source = from;
    target = to;
    if (icon) icon->SetEnabled(delay <= 0);
    GetNode().SetLocalEulerAngles({0, 0, 0});
    GetNode().SetLocalScale(glm::vec3(1));
    targetedBoardTile = tile;
    targetState = state;
    moveTimer = 0;
    // A flight without a wait departs here, one with a wait departs in LateUpdate, so the banner
    // drops once for either.
    if (delay == 0) Depart();
    ended = false;
    return this;
}

void MovesLeftReward::Depart() {
    if (Game* game = Game::Instance(); game && game->header) game->header->ReduceMovesForReward();
}

void MovesLeftReward::LateUpdate() {
    if (IsPooled()) return;
    const float dt = engine::Time::DeltaTime();
    if (ended) {
        delay -= dt;
        if (delay <= 0) Destroy();
        return;
    }
    if (delay > 0) {
        delay -= dt;
        // When the wait runs out the code falls through, and the flight takes its first step in
        // the same frame.
        if (delay > 0) return;
        if (icon) icon->SetEnabled(true);
        Depart();
        moveTimer = 0;
    }
    // Progress runs from 0 to 1, so AnimSpeed is flights per second: 2 makes a flight last half a
    // second.
    moveTimer += dt * AnimSpeed;
    const float t = moveTimer;
    // The fallback values alone amount to a straight flight at even speed, at size 1 and without
    // rotation.
    const float along = PositionCurve.EvaluateOr(t, t);
    GetNode().SetPosition(source + (target - source) * along);
    const float grow = ScaleCurve.EvaluateOr(t, 1);
    GetNode().SetLocalScale(
        {grow * ScaleMultiplierCurveX.EvaluateOr(t, 1), grow * ScaleMultiplierCurveY.EvaluateOr(t, 1), 1});
    GetNode().SetLocalEulerAngles({0, 0, RotationCurve.EvaluateOr(t, 0)});
    if (t <= 1) return;
    // Setting `ended` below keeps this from running again while the object lingers. If the tile no
    // longer resolves, the landing still completes.
    if (BoardTile* tile = targetedBoardTile.Get()) tile->FinalTransitAndExplode(targetState);
    targetedBoardTile.Reset();
    ended = true;
    if (icon) icon->SetEnabled(false);
    delay = LINGER_SECONDS;
    moveTimer = 0;
}

void MovesLeftReward::Destroy() {
    // The links to the tile and state are dropped before the base call, so the object does not
    // carry them into its next use.
    blinkTarget = nullptr;
    targetedBoardTile.Reset();
    targetState = nullptr;
    PoolableUI::Destroy();
}

} // namespace brindlemoor
