// The outline of a piece's shape: one picture for each shape a 2 x 2 matrix can have.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"
#include "levels/play/LevelData.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace brindlemoor {

struct PieceBorderItem {
    static void Describe(engine::Description<PieceBorderItem>& type);

    std::shared_ptr<engine::Sprite> sprite;
    /// Bit i + 2 j stands for the matrix cell (i, j).
    std::int32_t matrix = 0;
    bool flipX = false;
};

class PieceBorder : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr float SCALE = 2.5f;
    static constexpr float BIG_SCALE = 1.5f;

    static void Describe(engine::Description<PieceBorder>& type);
    void SetMatrix(const PieceMatrix& matrix, bool bigTile);
    void Destroy() {}
    bool Shown() const;
    /// Paints `shadow` with the shape shown, at the border's scale: the shadow a lifted piece casts on the board.
    /// False, and `shadow` left as it is, when no shape is shown.
    bool PaintShadow(engine::SpriteRenderer& shadow) const;

private:
    void Show(const PieceBorderItem* item, float scale);

    engine::Ref<engine::SpriteRenderer> image;
    float scale = SCALE;
    float bigScale = BIG_SCALE;
    std::vector<PieceBorderItem> items;
    PieceBorderItem itemBig;
};

} // namespace brindlemoor
