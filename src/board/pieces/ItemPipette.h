// The pipette's slot in the level header: it holds no piece at rest, shows the player's stock, and makes a
// one-cell pipette piece under the finger when pressed.
#pragma once

#include "board/pieces/Storage.h"
#include "engine/core/Description.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
} // namespace engine

namespace brindlemoor {

class IBlinkable;
class Resource;

class ItemPipette : public Storage,
                    public engine::PointerDownHandler,
                    public engine::DragHandler,
                    public engine::PointerUpHandler {
public:
    static constexpr std::int32_t PIPETTE_SLOT = -1;

    static void Describe(engine::Description<ItemPipette>& type);

    ItemPipette* Init(Game& owner, bool usePipette);
    void OnResourceChange();
    bool IsActivated() const override { return true; }
    void OnBuyClick();
    void ClearPiece() override;
    void OnPieceUsed(Piece& used) override;
    void OnPieceReturned(Piece& returned) override;
    glm::vec3 GetBoardPosition() const override;
    glm::vec3 GetBoardRotation() const override;
    void Destroy() override;
    engine::RectTransform* BlinkTarget() { return rectTransform(); }

    void OnPointerDown(engine::PointerEvent& pointer) override;
    void OnDrag(engine::PointerEvent& pointer) override;
    void OnPointerUp(engine::PointerEvent& pointer) override;

private:
    void Restore();

    engine::Ref<engine::Label> textCount;
    engine::Ref<engine::Node> iconCount;
    engine::Ref<engine::Node> iconBuy;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::CanvasGroup> button;
    Resource* resource = nullptr;
};

} // namespace brindlemoor
