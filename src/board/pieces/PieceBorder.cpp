/*
 * Picks the outline picture that matches a piece's filled cells and shows it on one sprite
 * renderer. SetMatrix turns the piece matrix into a bit mask, looks the mask up in the described
 * items and hands the match, or null for none, to Show. Shown and PaintShadow read back what the
 * renderer holds.
 */
#include "board/pieces/PieceBorder.h"

#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "levels/definition/TAddition.h"

namespace brindlemoor {

void PieceBorderItem::Describe(engine::Description<PieceBorderItem>& type) {
    type.Field("sprite", &PieceBorderItem::sprite);
    type.Field("matrix", &PieceBorderItem::matrix);
    type.Field("flipX", &PieceBorderItem::flipX);
}

void PieceBorder::Describe(engine::Description<PieceBorder>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("image", &PieceBorder::image);
    type.Field("scale", &PieceBorder::scale);
    type.Field("bigScale", &PieceBorder::bigScale);
    type.Field("items", &PieceBorder::items);
    type.Field("itemBig", &PieceBorder::itemBig);
}
ENGINE_REGISTER(PieceBorder);

void PieceBorder::Show(const PieceBorderItem* item, float scale) {
    if (!image) return;
    // A null item hides the picture and clears its sprite, which makes Shown and PaintShadow give
    // false; flip and scale keep their last values.
    image->GetNode().SetActive(item != nullptr);
    image->SetSprite(item ? item->sprite : nullptr);
    if (!item) return;
    image->SetFlipX(item->flipX);
    GetNode().SetLocalScale(glm::vec3(scale));
}

void PieceBorder::SetMatrix(const PieceMatrix& matrix, bool bigTile) {
    if (bigTile) {
        Show(&itemBig, bigScale);
        return;
    }
    // Cells (0,0), (1,0), (0,1) and (1,1) add 1, 2, 4 and 8, so a piece filling (0,0) and (0,1)
    // gives 5. Cells past the first two in either direction are ignored.
    std::int32_t mask = 0;
    for (std::size_t i = 0; i < matrix.size() && i < 2; ++i)
        for (std::size_t j = 0; j < matrix[i].size() && j < 2; ++j)
            if (const TAddition* addition = matrix[i][j]; addition && addition->id != TAddition::NONE)
                mask |= 1 << (i + 2 * j);
    for (const PieceBorderItem& item : items)
        if (item.matrix == mask) {
            Show(&item, scale);
            return;
        }
    Show(nullptr, scale);
}

bool PieceBorder::Shown() const {
    return image && image->GetNode().ActiveSelf() && image->GetSprite();
}

bool PieceBorder::PaintShadow(engine::SpriteRenderer& shadow) const {
    if (!image || !image->GetSprite()) return false;
    shadow.SetSprite(image->GetSprite());
    shadow.SetFlipX(image->FlipX());
    shadow.GetNode().SetLocalScale(GetNode().LocalScale() * image->GetNode().LocalScale());
    return true;
}

} // namespace brindlemoor
