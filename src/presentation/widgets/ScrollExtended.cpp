/*
 * Moves a strip of items under the finger, lets it glide on and brings it to rest on one of them.
 * The drag handlers place the content straight from the pointer. Step, run from LateUpdate,
 * measures the drag's speed and, once the finger is up, slows the strip, pulls it back from its
 * ends and draws it onto an item. CalculateOffset works on the two boxes UpdateBounds measures in
 * the viewport's space, so these must be fresh before it is asked. activeItem holds the item aimed
 * at: a drag clears it, MoveTo or a slowing strip sets it.
 */
#include "presentation/widgets/ScrollExtended.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/SmoothDamp.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "presentation/widgets/ScrollLayout.h"

namespace brindlemoor {
namespace {

/// How fast the speed while dragging follows the latest frame's, per second.
constexpr float DRAG_SPEED_BLEND = 10;

// Turns a pull past the edge into a smaller one that nears viewSize but never reaches it, keeping
// the sign. With a view of 500, a pull of 100 gives (1 - 1 / 1.11) * 500, about 49.5.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretch) * ScrollExtended::RUBBER / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

} // namespace

void ScrollExtended::Describe(engine::Description<ScrollExtended>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("content", &ScrollExtended::m_Content);
    type.Field("layout", &ScrollExtended::m_Layout);
    type.Field("horizontal", &ScrollExtended::m_Horizontal);
    type.Field("vertical", &ScrollExtended::m_Vertical);
    type.Field("elasticity", &ScrollExtended::m_Elasticity);
    type.Field("decelerationRate", &ScrollExtended::m_DecelerationRate);
    type.Field("scrollSensitivity", &ScrollExtended::m_ScrollSensitivity);
    type.Field("viewport", &ScrollExtended::m_Viewport);
}
ENGINE_REGISTER(ScrollExtended);

engine::RectTransform* ScrollExtended::ActiveItem() const {
    return activeItem.Get();
}

engine::RectTransform* ScrollExtended::Content() const {
    return m_Content.Get();
}

engine::RectTransform* ScrollExtended::Viewport() const {
    if (engine::RectTransform* view = m_Viewport.Get()) return view;
    return engine::RectTransform::Of(GetNode());
}

VerticalOrHorizontalScrollLayout* ScrollExtended::Layout() const {
    return m_Layout.Get();
}

void ScrollExtended::SetViewport(engine::RectTransform* value) {
    m_Viewport = value;
    engine::layout::MarkDirty(GetNode());
}

// Measures the view and the content as boxes in the view's local space, the content by the
// extremes of its four corners. Without content its box is empty; without a view both boxes keep
// their old values.
void ScrollExtended::UpdateBounds() {
    const engine::RectTransform* view = Viewport();
    if (!view) return;
    const engine::UiRect rect = view->Rect();
    m_ViewBounds = {rect.Center(), rect.Size() * 0.5f};
    const engine::RectTransform* content = m_Content.Get();
    if (!content) {
        m_ContentBounds = {};
        return;
    }
    m_Corners = content->WorldCorners();
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    for (const glm::vec3& corner : m_Corners) {
        const glm::vec2 local{view->GetNode().InverseTransformPoint(corner)};
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    glm::vec2 size = high - low;
    glm::vec2 centre = (low + high) * 0.5f;
    const glm::vec2 excess = m_ViewBounds.Size() - size;
    // Content smaller than the view is grown to the view's size about its pivot, so that it has no
    // slack to scroll. With pivot 0 and an excess of 100 the centre moves up by 50 and the low
    // edge stays put.
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            centre[axis] -= excess[axis] * (content->Pivot()[axis] - 0.5f);
            size[axis] = m_ViewBounds.Size()[axis];
        }
    m_ContentBounds = {centre, size * 0.5f};
}

// Returns the shift that would bring the content, once moved by delta, back over the view; zero
// while it covers the view or the axis is switched off. A left edge 30 inside the view's gives x =
// -30.
glm::vec2 ScrollExtended::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0};
    const glm::vec2 low = m_ContentBounds.Min() + delta;
    const glm::vec2 high = m_ContentBounds.Max() + delta;
    const glm::vec2 viewLow = m_ViewBounds.Min();
    const glm::vec2 viewHigh = m_ViewBounds.Max();
    if (m_Horizontal) {
        if (low.x > viewLow.x)
            offset.x = viewLow.x - low.x;
        else if (high.x < viewHigh.x)
            offset.x = viewHigh.x - high.x;
    }
    if (m_Vertical) {
        if (high.y < viewHigh.y)
            offset.y = viewHigh.y - high.y;
        else if (low.y > viewLow.y)
            offset.y = viewLow.y - low.y;
    }
    return offset;
}

float ScrollExtended::ContentPosition() const {
    const engine::RectTransform* content = m_Content.Get();
    return content ? content->AnchoredPosition()[SnapAxis()] : 0;
}

// Compared without a tolerance: MoveTo and the end of Step write this same negated value.
bool ScrollExtended::RestsOn(const engine::RectTransform& item) const {
    return ContentPosition() == -item.AnchoredPosition()[SnapAxis()];
}

void ScrollExtended::SetContentAnchoredPosition(glm::vec2 position) {
    engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    const glm::vec2 now = content->AnchoredPosition();
    if (!m_Horizontal) position.x = now.x;
    if (!m_Vertical) position.y = now.y;
    if (position == now) return;
    content->SetAnchoredPosition(position);
    // The boxes are measured again at once, so whatever runs later in the frame sees the content
    // where it now is.
    UpdateBounds();
}

// Walks the items in strip order and stops at the first one at or beyond the scrolled distance,
// then picks the closer of it and the one before; a tie goes to the earlier. With items at 0, 200
// and 400 and a horizontal content position of -320, scrolled is 320, the gaps are 120 and 80, and
// the third wins. The items must therefore lie in ascending order along the strip.
engine::RectTransform* ScrollExtended::NearestItem(float position) const {
    const VerticalOrHorizontalScrollLayout* layout = m_Layout.Get();
    if (!layout) return nullptr;
    const auto& items = layout->rectChildren();
    if (items.empty()) return nullptr;
    if (items.size() == 1) return items.front();
    const int axis = SnapAxis();
    // A vertical strip runs towards negative y, so its sign is turned to make distances grow along
    // the strip on either axis.
    const float direction = m_Vertical ? -1.0f : 1.0f;
    const float last = items.back()->AnchoredPosition()[axis];
    // Limited to the strip's length, so a strip pulled past an end still finds its first or last
    // item. The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    const float scrolled = std::clamp(-direction * position, 0.0f, std::max(0.0f, last * direction));
    // The first item counts as lying at the start.
    float previous = scrolled;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const float remaining = scrolled - items[i]->AnchoredPosition()[axis] * direction;
        if (remaining <= 0) return std::abs(remaining) < std::abs(previous) ? items[i] : items[i - 1];
        previous = remaining;
    }
    return nullptr;
}

// A null item clears the target and stops the motion, leaving the content where it is.
void ScrollExtended::MoveTo(engine::RectTransform* item) {
    if (m_Dragging) return;
    activeItem = item;
    m_Velocity = {0, 0};
    if (!item) return;
    glm::vec2 position = m_Content ? m_Content->AnchoredPosition() : glm::vec2(0);
    position[SnapAxis()] = -item->AnchoredPosition()[SnapAxis()];
    SetContentAnchoredPosition(position);
}

void ScrollExtended::StopMovement() {
    m_Velocity = {0, 0};
}

void ScrollExtended::OnInitializePotentialDrag(engine::PointerEvent& /*pointer*/) {}

// A second finger is ignored while one drags, and no drag begins if the pointer can't be mapped
// into the view. The state is complete before OnScrollStart is raised, so listeners already see
// Dragging() as true.
void ScrollExtended::OnBeginDrag(engine::PointerEvent& pointer) {
    if (!IsActiveAndEnabled() || !m_Content || m_Dragging) return;
    UpdateBounds();
    const engine::RectTransform* view = Viewport();
    if (!view || !view->ScreenPointToLocal(pointer.position, m_PointerStartLocalCursor)) return;
    m_ContentStartPosition = m_Content->AnchoredPosition();
    activeItem.Reset();
    m_Velocity = {0, 0};
    scrollStarted = true;
    m_Dragging = true;
    dragPointer = pointer.id;
    OnScrollStart.Raise();
}

void ScrollExtended::OnDrag(engine::PointerEvent& pointer) {
    if (!m_Dragging || pointer.id != dragPointer || !IsActiveAndEnabled() || !m_Content) return;
    const engine::RectTransform* view = Viewport();
    glm::vec2 local{0};
    if (!view || !view->ScreenPointToLocal(pointer.position, local)) return;
    UpdateBounds();
    // Worked out from where the drag began, not from the last event, so errors don't add up over a
    // long drag.
    glm::vec2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    const glm::vec2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
    // First pins the content to the edge, then gives back a damped part of the pull. Dragged 100
    // past the left end of a 500 wide view, it ends up about 49.5 past it.
    position += offset;
    for (int axis = 0; axis < 2; ++axis)
        if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], m_ViewBounds.Size()[axis]);
    SetContentAnchoredPosition(position);
}

// Only the finger that began the drag can end it. The speed is kept, and Step glides on from it.
void ScrollExtended::OnEndDrag(engine::PointerEvent& pointer) {
    if (pointer.id != dragPointer) return;
    m_Dragging = false;
    dragPointer = -1;
}

void ScrollExtended::LateUpdate() {
    Step(engine::Time::UnscaledDeltaTime());
}

void ScrollExtended::Step(float seconds) {
    engine::RectTransform* content = m_Content.Get();
    if (!content || seconds <= 0) return;
    const int axis = SnapAxis();
    UpdateBounds();
    const glm::vec2 offset = CalculateOffset({0, 0});

    engine::RectTransform* active = activeItem.Get();
    // A strip at rest is left alone: work is needed only when it is past an end, still has speed,
    // or has an active item it doesn't rest on.
    if (!m_Dragging && (offset != glm::vec2(0) || m_Velocity != glm::vec2(0) || (active && !RestsOn(*active)))) {
        engine::RectTransform* item = active ? active : NearestItem(ContentPosition());
        const float target = item ? -item->AnchoredPosition()[axis] : 0;
        glm::vec2 position = content->AnchoredPosition();
        float p = position[axis];
        float v = m_Velocity[axis];
        if (offset[axis] == 0) {
            // The speed is multiplied by the rate once per second whatever the frame length: at
            // 0.135, 1000 units a second become about 367 after half a second.
            v *= std::pow(m_DecelerationRate, seconds);
            if (std::abs(v) < STOP_SPEED) v = 0;
            if (std::abs(v) < SNAP_SPEED) {
                activeItem = item;
                // Only the changed speed is used here; the position it returns is dropped, because
                // the line after this block moves p by that speed.
                engine::SmoothDamp(p, target, v, m_Elasticity, seconds);
            }
            p += v * seconds;
        } else {
            // Past an end the position is smoothed towards the edge. The second call further down
            // alters only the speed, turning it towards the item.
            p = engine::SmoothDamp(p, p + offset[axis], v, m_Elasticity, seconds);
            if (std::abs(v) < SNAP_SPEED) {
                if (std::abs(v) < STOP_SPEED) v = 0;
                activeItem = item;
            }
            engine::SmoothDamp(p, target, v, m_Elasticity, seconds);
        }
        m_Velocity[axis] = v;
        if (m_Velocity != glm::vec2(0)) {
            position[axis] = p;
            SetContentAnchoredPosition(position);
        }
    }

    // The speed eases towards that of the latest frame, by a sixth of the difference at 60 frames
    // a second and wholly from 0.1 seconds up. A finger held still before letting go thus wears
    // the speed down.
    if (m_Dragging) {
        const glm::vec2 latest = (content->AnchoredPosition() - m_PrevPosition) / seconds;
        m_Velocity += (latest - m_Velocity) * std::min(1.0f, seconds * DRAG_SPEED_BLEND);
    }

    // Must come after the drag speed is taken, which needs the position of the previous step.
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        content->AnchoredPosition() != m_PrevPosition) {
        m_PrevViewBounds = m_ViewBounds;
        m_PrevContentBounds = m_ContentBounds;
        m_PrevPosition = content->AnchoredPosition();
    }

    // Ends a scroll begun by a drag; motion started by MoveTo or a new layout raises nothing. The
    // last small gap is closed by placing the content exactly on the item. A strip caught again
    // before it settles raises OnScrollStart twice but OnScrollEnd once.
    if (scrollStarted && !m_Dragging && std::abs(m_Velocity[axis]) <= STOP_SPEED) {
        m_Velocity = {0, 0};
        scrollStarted = false;
        engine::RectTransform* settled = NearestItem(ContentPosition());
        activeItem = settled;
        if (settled) {
            glm::vec2 position = content->AnchoredPosition();
            position[axis] = -settled->AnchoredPosition()[axis];
            SetContentAnchoredPosition(position);
        }
        OnScrollEnd.Raise(settled);
    }
}

// Called by the layout before it places its items, so the positions read here precede that
// placing; Step reads the target afresh each frame and follows it. A strip already moving keeps
// its speed.
void ScrollExtended::OnLayoutUpdate() {
    UpdateBounds();
    if (m_Velocity != glm::vec2(0)) return;
    engine::RectTransform* item = activeItem ? activeItem.Get() : NearestItem(ContentPosition());
    if (!item) return;
    // One smoothing step's speed: the next frames carry the content onto the item.
    float speed = 0;
    engine::SmoothDamp(ContentPosition(), -item->AnchoredPosition()[SnapAxis()], speed, LAYOUT_SETTLE_SECONDS,
                       engine::Time::UnscaledDeltaTime());
    m_Velocity[SnapAxis()] = speed;
}

void ScrollExtended::SetLayoutHorizontal() {
    UpdateBounds();
}

void ScrollExtended::SetLayoutVertical() {
    UpdateBounds();
}

void ScrollExtended::OnLayoutComplete() {
    UpdateBounds();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

void ScrollExtended::OnRectSizeChanged() {
    engine::layout::MarkDirty(GetNode());
}

// Removes the handler from the layout it was added to, remembered in followed, before adding it
// again, so repeated calls never leave it registered twice.
void ScrollExtended::Follow(bool follow) {
    if (VerticalOrHorizontalScrollLayout* old = followed.Get())
        old->OnUpdate.Remove(this, &ScrollExtended::OnLayoutUpdate);
    followed.Reset();
    if (!follow) return;
    if (VerticalOrHorizontalScrollLayout* layout = m_Layout.Get()) {
        layout->OnUpdate.Add(this, &ScrollExtended::OnLayoutUpdate);
        followed = layout;
    }
}

void ScrollExtended::OnEnable() {
    Follow(true);
    engine::layout::MarkDirty(GetNode());
}

// scrollStarted is left set, so a drag cut short here still gets its OnScrollEnd when Step next
// finds the strip slow enough.
void ScrollExtended::OnDisable() {
    Follow(false);
    m_Velocity = {0, 0};
    m_Dragging = false;
    engine::layout::MarkDirty(GetNode());
}

// 0 means the low edges meet, 1 the high ones. Content 1000 wide, starting 150 left of a 400 wide
// view, gives 150 / 600 = 0.25. With nothing hidden the division is avoided and the answer is 0 or
// 1.
float ScrollExtended::HorizontalNormalizedPosition() {
    UpdateBounds();
    const float contentSize = m_ContentBounds.Size().x;
    const float viewSize = m_ViewBounds.Size().x;
    if (contentSize <= viewSize) return m_ViewBounds.Min().x > m_ContentBounds.Min().x ? 1.0f : 0.0f;
    return (m_ViewBounds.Min().x - m_ContentBounds.Min().x) / (contentSize - viewSize);
}

float ScrollExtended::VerticalNormalizedPosition() {
    UpdateBounds();
    const float contentSize = m_ContentBounds.Size().y;
    const float viewSize = m_ViewBounds.Size().y;
    if (contentSize <= viewSize) return m_ViewBounds.Min().y > m_ContentBounds.Min().y ? 1.0f : 0.0f;
    return (m_ViewBounds.Min().y - m_ContentBounds.Min().y) / (contentSize - viewSize);
}

glm::vec2 ScrollExtended::NormalizedPosition() {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollExtended::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 0);
}

void ScrollExtended::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 1);
}

void ScrollExtended::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// Shifts the content by the gap between its low edge and the wanted one. With 600 hidden and a
// value of 0.25 the low edge goes 150 below the view's. The value isn't limited to 0..1, and the
// axis switches aren't consulted. Moves of 0.0001 or less are skipped and leave the speed as it
// was.
void ScrollExtended::SetNormalizedPosition(float value, int axis) {
    engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    UpdateBounds();
    const float hidden = m_ContentBounds.Size()[axis] - m_ViewBounds.Size()[axis];
    const float wanted = m_ViewBounds.Min()[axis] - value * hidden;
    glm::vec2 position = content->AnchoredPosition();
    const float moved = position[axis] + wanted - m_ContentBounds.Min()[axis];
    if (std::abs(moved - position[axis]) <= 0.0001f) return;
    position[axis] = moved;
    content->SetAnchoredPosition(position);
    m_Velocity[axis] = 0;
    UpdateBounds();
}

} // namespace brindlemoor
