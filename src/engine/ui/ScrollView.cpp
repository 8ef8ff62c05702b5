/*
 * Scrolls a content rectangle inside a viewport by drag, wheel and a per-frame step. The pointer
 * handlers move the content or clear its speed; Step adds the glide and the spring, then raises
 * valueChanged if anything differs from the last step. UpdateBounds measures view and content in
 * the viewport's local space, and CalculateOffset reads those cached bounds, so UpdateBounds has
 * to run first. Step takes the drag speed from the distance to previousPosition, which it alone
 * writes.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/SmoothDamp.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How much of an over-stretch a drag still shows, as in a rubber band.
constexpr float RUBBER = 0.55f;
// A wheel scroll springs back slower than a drag.
constexpr float WHEEL_ELASTICITY_FACTOR = 3;
// The blend of the drag speed towards the latest frame's, per second.
constexpr float DRAG_SPEED_BLEND = 10;

// Turns a pull past an end into the shorter distance shown, with the same sign. It grows ever more
// slowly and stays below viewSize: a pull of 100 in a view of 400 shows about 48. An empty view
// returns 0 rather than dividing by zero.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretch) * RUBBER / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

} // namespace

ENGINE_ENUM(MovementType, UNRESTRICTED, ELASTIC, CLAMPED);

void ScrollView::Describe(Description<ScrollView>& type) {
    type.Field("content", &ScrollView::content);
    type.Field("viewport", &ScrollView::viewport);
    type.Field("horizontal", &ScrollView::horizontal);
    type.Field("vertical", &ScrollView::vertical);
    type.Field("movement", &ScrollView::movement);
    type.Field("elasticity", &ScrollView::elasticity);
    type.Field("inertia", &ScrollView::inertia);
    type.Field("decelerationRate", &ScrollView::decelerationRate);
    type.Field("scrollSensitivity", &ScrollView::scrollSensitivity);
}
ENGINE_REGISTER(ScrollView);

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetNode().GetComponent<RectTransform>();
}

// Without a view both bounds keep their last values; without content, the content's bounds become
// zero.
void ScrollView::UpdateBounds() {
    RectTransform* view = Viewport();
    RectTransform* moving = content.Get();
    if (!view) return;
    const UiRect rect = view->Rect();
    viewBounds = {rect.Min(), rect.Max()};
    if (!moving) {
        contentBounds = {};
        return;
    }
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    for (const glm::vec3& corner : moving->WorldCorners()) {
        const glm::vec2 local{view->GetNode().InverseTransformPoint(corner)};
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    glm::vec2 size = high - low;
    glm::vec2 centre = (low + high) * 0.5f;
    const glm::vec2 excess = viewBounds.Size() - size;
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            // A view 0..400 with content 0..300 has 100 to spare: pivot 0 moves the centre from
            // 150 to 200 and gives 0..400, while pivot 1 gives -100..300, so the edge at the pivot
            // stays put.
            centre[axis] -= excess[axis] * (moving->Pivot()[axis] - 0.5f);
            size[axis] = viewBounds.Size()[axis];
        }
    contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction that brings the content back to its end once it has moved by delta. With a view
// 0..400 and content 0..1000, a delta of 50 leaves a gap at the left and returns -50. UpdateBounds
// makes the content at least as large as the view, so an axis has a gap on one side at most.
glm::vec2 ScrollView::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0};
    if (movement == MovementType::UNRESTRICTED) return offset;
    const glm::vec2 low = contentBounds.min + delta;
    const glm::vec2 high = contentBounds.max + delta;
    if (horizontal) {
        if (low.x > viewBounds.min.x)
            offset.x = viewBounds.min.x - low.x;
        else if (high.x < viewBounds.max.x)
            offset.x = viewBounds.max.x - high.x;
    }
    if (vertical) {
        if (high.y < viewBounds.max.y)
            offset.y = viewBounds.max.y - high.y;
        else if (low.y > viewBounds.min.y)
            offset.y = viewBounds.min.y - low.y;
    }
    return offset;
}

// Axes that are switched off keep their present coordinate. The bounds are measured again after a
// move, so a following CalculateOffset starts from the new place.
void ScrollView::SetContentPosition(glm::vec2 position) {
    RectTransform* moving = content.Get();
    if (!moving) return;
    const glm::vec2 now = moving->AnchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    moving->SetAnchoredPosition(position);
    UpdateBounds();
}

bool ScrollView::PointerInViewport(const PointerEvent& pointer, glm::vec2& local) const {
    const RectTransform* view = Viewport();
    return view && view->ScreenPointToLocal(pointer.position, local);
}

void ScrollView::OnInitializePotentialDrag(PointerEvent&) {
    velocity = {0, 0};
}

void ScrollView::OnBeginDrag(PointerEvent& pointer) {
    if (!IsActiveAndEnabled() || !content || dragging) return;
    UpdateBounds();
    // From where the finger went down, so that the content stays under it once the drag is recognised.
    PointerEvent pressed = pointer;
    pressed.position = pointer.pressPosition;
    if (!PointerInViewport(pressed, pointerStart)) return;
    contentStart = content->AnchoredPosition();
    dragging = true;
    dragPointer = pointer.id;
}

void ScrollView::OnDrag(PointerEvent& pointer) {
    if (!dragging || pointer.id != dragPointer || !content) return;
    glm::vec2 local{0};
    if (!PointerInViewport(pointer, local)) return;
    UpdateBounds();
    // Counted from the start of the drag, not from the last event, so the rubber band's shortening
    // does not pile up.
    glm::vec2 position = contentStart + (local - pointerStart);
    const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The position now rests on the end, and offset points against the pull, so subtracting its
    // rubber delta lets the content out again: an offset of -100 in a view of 400 ends about 48
    // past the end.
    if (movement == MovementType::ELASTIC)
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds.Size()[axis]);
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent& pointer) {
    if (pointer.id == dragPointer) {
        dragging = false;
        dragPointer = -1;
    }
}

void ScrollView::OnScroll(PointerEvent& pointer) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    glm::vec2 delta = pointer.scrollDelta;
    // A plain wheel turns a one-way view along its own axis.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    // One unit of wheel at sensitivity 1 moves the content 60 units. An elastic view may pass its
    // end here and is pulled back by Step.
    glm::vec2 position = content->AnchoredPosition() - delta * (WHEEL_STEP * scrollSensitivity);
    if (movement == MovementType::CLAMPED) position += CalculateOffset(position - content->AnchoredPosition());
    scrolling = true;
    SetContentPosition(position);
}

void ScrollView::OnLayoutComplete() {
    UpdateBounds();
    // The new bounds count as already seen, so a layout pass alone raises valueChanged only if the
    // anchored position changed as well.
    previousViewBounds = viewBounds;
    previousContentBounds = contentBounds;
}

void ScrollView::OnDisable() {
    dragging = false;
    velocity = {0, 0};
}

void ScrollView::LateUpdate() {
    Step(Time::UnscaledDeltaTime());
}

void ScrollView::Step(float seconds) {
    RectTransform* moving = content.Get();
    if (!moving) return;
    UpdateBounds();
    const glm::vec2 offset = CalculateOffset({0, 0});
    if (seconds > 0) {
        if (!dragging && (offset != glm::vec2(0) || velocity != glm::vec2(0))) {
            glm::vec2 position = moving->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movement == MovementType::ELASTIC && offset[axis] != 0) {
                    float speed = velocity[axis];
                    const float smoothTime = scrolling ? elasticity * WHEEL_ELASTICITY_FACTOR : elasticity;
                    position[axis] =
                        SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, seconds);
                    if (std::abs(speed) < STOP_SPEED) speed = 0;
                    velocity[axis] = speed;
                } else if (inertia) {
                    // The power makes the loss independent of the frame rate: at 0.135, a speed of
                    // 1000 falls to 135 after one second however many steps it took.
                    velocity[axis] *= std::pow(decelerationRate, seconds);
                    if (std::abs(velocity[axis]) < STOP_SPEED) velocity[axis] = 0;
                    position[axis] += velocity[axis] * seconds;
                } else {
                    velocity[axis] = 0;
                }
            }
            if (movement == MovementType::CLAMPED) position += CalculateOffset(position - moving->AnchoredPosition());
            SetContentPosition(position);
        }
        if (dragging && inertia) {
            const glm::vec2 latest = (moving->AnchoredPosition() - previousPosition) / seconds;
            // At 60 frames a second the speed moves a sixth of the way to the latest one each
            // frame, so a finger held still before release loses its speed. The cap keeps a frame
            // longer than 0.1 seconds from overshooting.
            velocity += (latest - velocity) * std::min(1.0f, seconds * DRAG_SPEED_BLEND);
        }
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    if (velocity == glm::vec2(0) && !dragging) scrolling = false;
    if (viewBounds != previousViewBounds || contentBounds != previousContentBounds ||
        moving->AnchoredPosition() != previousPosition) {
        // The previous values are stored after the handlers ran, so a handler that calls
        // SetNormalizedPosition does not cause another event in the next step.
        valueChanged.Raise(NormalizedPosition());
        previousViewBounds = viewBounds;
        previousContentBounds = contentBounds;
        previousPosition = moving->AnchoredPosition();
    }
}

glm::vec2 ScrollView::NormalizedPosition() {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollView::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollView::NormalizedPosition(int axis) {
    UpdateBounds();
    const float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    if (hidden <= 0) return viewBounds.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
    // With a view 0..400 and content -150..850, 600 is hidden and 150 / 600 gives 0.25. Content
    // pulled past an end gives a value outside 0..1.
    return (viewBounds.min[axis] - contentBounds.min[axis]) / hidden;
}

// The inverse of NormalizedPosition: 0.25 of 600 hidden units puts the content's low edge 150
// below the view's. The value is not clamped, and the transform is written directly, so this also
// moves an axis that dragging may not.
void ScrollView::SetNormalizedPosition(float value, int axis) {
    RectTransform* moving = content.Get();
    if (!moving) return;
    UpdateBounds();
    const float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    const float wantedMin = viewBounds.min[axis] - value * hidden;
    glm::vec2 position = moving->AnchoredPosition();
    const float shift = wantedMin - contentBounds.min[axis];
    if (std::abs(shift) > 0.01f) {
        position[axis] += shift;
        moving->SetAnchoredPosition(position);
        velocity[axis] = 0;
        UpdateBounds();
    }
}

} // namespace engine
