// A strip of items dragged along one axis that comes to rest with one item exactly in place: it keeps moving
// after the finger lets go, is pulled back past either end, and settles on the item nearest to where it stops.
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

class VerticalOrHorizontalScrollLayout;

class ScrollExtended : public Harrowfen::Utils::BaseBehaviour,
                       public engine::InitializePotentialDragHandler,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler,
                       public engine::LayoutSizes,
                       public engine::LayoutController,
                       public engine::LayoutCompleteHandler,
                       public engine::RectSizeHandler {
public:
    /// A speed below this (units a second) is no speed.
    static constexpr float STOP_SPEED = 6;
    /// Below this speed the view starts pulling towards an item.
    static constexpr float SNAP_SPEED = 150;
    static constexpr float RUBBER = 0.55f;
    static constexpr float LAYOUT_SETTLE_SECONDS = 0.2f;

    /// A box by its centre and half sizes.
    struct Box {
        glm::vec2 centre{0};
        glm::vec2 extents{0};
        glm::vec2 Min() const { return centre - extents; }
        glm::vec2 Max() const { return centre + extents; }
        glm::vec2 Size() const { return extents * 2.0f; }
        friend bool operator==(const Box&, const Box&) = default;
    };

    static void Describe(engine::Description<ScrollExtended>& type);

    /// Jumps to an item at once, telling nobody; nothing while a finger drags.
    void MoveTo(engine::RectTransform* item);
    void StopMovement();
    /// The item to settle on for a position of the content along the snapping axis.
    engine::RectTransform* NearestItem(float position) const;
    /// Moves the content; an axis it may not move along keeps its place.
    void SetContentAnchoredPosition(glm::vec2 position);

    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    void SetNormalizedPosition(float value, int axis);

    engine::RectTransform* ActiveItem() const;
    glm::vec2 Velocity() const { return m_Velocity; }
    bool Dragging() const { return m_Dragging; }
    /// y when the view moves vertically, else x.
    int SnapAxis() const { return m_Vertical ? 1 : 0; }
    engine::RectTransform* Content() const;
    void SetContent(engine::RectTransform* value) { m_Content = value; }
    /// The viewport named in content, else the view's own rectangle.
    engine::RectTransform* Viewport() const;
    /// A new window over the strip: the layout is built again around it.
    void SetViewport(engine::RectTransform* value);
    VerticalOrHorizontalScrollLayout* Layout() const;
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }
    float Elasticity() const { return m_Elasticity; }
    void SetElasticity(float value) { m_Elasticity = value; }
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float value) { m_DecelerationRate = value; }

    /// One frame of motion, as the frame runs it after all updates; a test may step it with a time of its own.
    void Step(float seconds);

    void OnInitializePotentialDrag(engine::PointerEvent& pointer) override;
    void OnBeginDrag(engine::PointerEvent& pointer) override;
    void OnDrag(engine::PointerEvent& pointer) override;
    void OnEndDrag(engine::PointerEvent& pointer) override;

    // The view imposes nothing on layout, measures itself when it runs and again when it has finished.
    float MinWidth() const override { return -1; }
    float PreferredWidth() const override { return -1; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return -1; }
    float PreferredHeight() const override { return -1; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return -1; }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnLayoutComplete() override;
    void OnRectSizeChanged() override;

    /// The view's strip was laid out again: when still, it settles once more on its item.
    void OnLayoutUpdate();

    engine::Event<> OnScrollStart;
    /// The motion has settled, on this item or on none.
    engine::Event<engine::RectTransform*> OnScrollEnd;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    float ContentPosition() const;
    bool RestsOn(const engine::RectTransform& item) const;
    void Follow(bool follow);

    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<VerticalOrHorizontalScrollLayout> m_Layout;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    float m_Elasticity = 0.1f;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1;
    engine::Ref<engine::RectTransform> m_Viewport;

    glm::vec2 m_PointerStartLocalCursor{0};
    glm::vec2 m_ContentStartPosition{0};
    engine::Ref<engine::RectTransform> activeItem;
    Box m_ContentBounds;
    Box m_ViewBounds;
    glm::vec2 m_Velocity{0};
    bool m_Dragging = false;
    int dragPointer = -1;
    glm::vec2 m_PrevPosition{0};
    Box m_PrevContentBounds;
    Box m_PrevViewBounds;
    bool scrollStarted = false;
    std::array<glm::vec3, 4> m_Corners{};
    engine::Ref<VerticalOrHorizontalScrollLayout> followed;
};

} // namespace brindlemoor
