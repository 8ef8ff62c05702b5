// The small card on a cell that shows an addition its state accepts; in the first levels it pulses while the
// player holds a piece carrying that addition.
#pragma once

#include <glm/vec3.hpp>

#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class SpriteRenderer;
}

namespace brindlemoor {

class BoardTile;
class Piece;
class TTransition;
class TAddition;

class BoardTileIcon : public Harrowfen::Utils::PoolableUI {
public:
    /// Icons pulse in the levels up to this one.
    static constexpr int PULSE_LAST_LEVEL = 4;

    static void Describe(engine::Description<BoardTileIcon>& type);

    BoardTileIcon* Init(const TAddition& shown, bool animated, int layer);
    void OnPiecePick(Piece* piece);
    void OnPieceDrop(Piece* piece);
    void Remove() override { Destroy(); }
    void Destroy() override;
    const TAddition* Addition() const { return addition; }

protected:
    void Update() override;

private:
    /// Pictures on the board are scaled from picture units to the board's own.
    float BaseScale() const;

    engine::Ref<engine::SpriteRenderer> icon;
    /// The card's size, which the picture is fitted into.
    glm::vec2 preferredSize{56, 56};
    engine::Curve scaleAnim;
    float animSpeed = 2;
    float timer = 0;
    bool animate = false;
    float targetScale = 1;
    glm::vec3 iconScale{1};
    const TAddition* addition = nullptr;
    engine::Tween pulse;
    bool listening = false;
};

/// The circular bar of a state that must be hit several times.
class BoardTileBarCircle : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr float ANIMATE_SECONDS = 0.3f;
    /// Where the bar sits in the cell's icon holder.
    static constexpr glm::vec3 PLACE{-50, 0, 1};

    static void Describe(engine::Description<BoardTileBarCircle>& type);

    BoardTileBarCircle* Init(BoardTile& target, const TTransition& transition, int layer);
    void SetValue(int v);
    void AnimateValue(int v);
    void Destroy() override;
    float Progress() const { return progress; }

private:
    float ProgressOf(int v) const;
    void Show(float value);

    engine::Ref<engine::SpriteRenderer> bar;
    int valueMax = 0;
    int value = 0;
    float progress = 0;
};

} // namespace brindlemoor
