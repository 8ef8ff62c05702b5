// Content larger than its window, dragged with a finger.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

template <typename T>
class Description;

enum class MovementType {
    UNRESTRICTED, // the content goes wherever it is dragged
    ELASTIC,      // it may be pulled past an end and springs back
    CLAMPED,      // it stops at the ends
};

/// Moves `content` inside `viewport` (its own rectangle when unset) along the axes it allows. A drag moves the
/// content with the finger, resisting more the further it is pulled past an end; on release it keeps its speed,
/// losing all but `decelerationRate` of it each second, and an elastic view pulls back from past an end within
/// about `elasticity` seconds. Motion ends when the speed falls under a unit a second. The wheel scrolls too.
class ScrollView : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public LayoutCompleteHandler {
public:
    static constexpr float STOP_SPEED = 1;
    static constexpr float WHEEL_STEP = 60;

    static void Describe(Description<ScrollView>& type);

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value) { content = value; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* value) { viewport = value; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    MovementType Movement() const { return movement; }
    void SetMovement(MovementType value) { movement = value; }
    float Elasticity() const { return elasticity; }
    void SetElasticity(float value) { elasticity = value; }
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }

    /// Units a second, in the viewport's space.
    glm::vec2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {0, 0}; }
    bool IsDragging() const { return dragging; }

    /// 0 at the left or bottom end, 1 at the right or top end.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);

    /// Raised with the normalised position whenever the content or the view moved or changed size.
    Event<glm::vec2> valueChanged;

    void OnInitializePotentialDrag(PointerEvent& pointer) override;
    void OnBeginDrag(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;
    void OnEndDrag(PointerEvent& pointer) override;
    void OnScroll(PointerEvent& pointer) override;
    void OnLayoutComplete() override;

    /// One frame of motion, as LateUpdate runs it; a test may step it with a time of its own.
    void Step(float seconds);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0};
        glm::vec2 max{0};
        glm::vec2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    bool PointerInViewport(const PointerEvent& pointer, glm::vec2& local) const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movement = MovementType::ELASTIC;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;

    glm::vec2 velocity{0};
    bool dragging = false;
    bool scrolling = false;
    int dragPointer = -1;
    glm::vec2 pointerStart{0};
    glm::vec2 contentStart{0};
    Bounds viewBounds;
    Bounds contentBounds;
    Bounds previousViewBounds;
    Bounds previousContentBounds;
    glm::vec2 previousPosition{0};
};

} // namespace engine
