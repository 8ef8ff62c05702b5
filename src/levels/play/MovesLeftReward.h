// A leftover move of a won level, flown from the header's moves banner to a cell that then explodes for coins.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/animation/Curve.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class Image;
}

namespace brindlemoor {

class BoardTile;
class IBlinkable;
class TState;

class MovesLeftReward : public Harrowfen::Utils::PoolableUI {
public:
    /// How long a landed flight stays before it goes back to its pool.
    static constexpr float LINGER_SECONDS = 2;

    static void Describe(engine::Description<MovesLeftReward>& type);

    /// Flies from `source` to `target` (world points of the interface) after `delay`; on arrival the cell takes the
    /// state and explodes. With no delay the banner counts one move down at once.
    virtual MovesLeftReward* Init(glm::vec3 source, glm::vec3 target, float delay, BoardTile* tile,
                                  std::string targetAddition, const TState* state);
    void Destroy() override;
    bool Landed() const { return ended; }

protected:
    void LateUpdate() override;

private:
    void Depart();

    engine::Ref<engine::Image> icon;
    glm::vec3 source{0};
    glm::vec3 target{0};
    float delay = 0;
    float moveTimer = 0;
    float AnimSpeed = 1;
    engine::Curve ScaleCurve;
    engine::Curve ScaleMultiplierCurveX;
    engine::Curve ScaleMultiplierCurveY;
    engine::Curve PositionCurve;
    engine::Curve RotationCurve;
    bool ended = false;
    float distance = 0;
    bool doScale = false;
    IBlinkable* blinkTarget = nullptr;
    engine::Ref<BoardTile> targetedBoardTile;
    const TState* targetState = nullptr;
};

} // namespace brindlemoor
