/*
 * Turns input events into handler calls on nodes. Process finds or creates the pointer's record,
 * updates its position and passes it to Press, Move, Release or Scroll, which refresh the hit by
 * ray before they call handlers. Press fixes the press and drag targets, and later calls go to
 * those even when the pointer has left them. Enabled systems share one static list, whose last
 * entry is the current one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasFit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

bool Live(const Component& component) {
    return component.IsActiveAndEnabled();
}

/// The first node from `start` upwards with a live component that has the hook.
template <typename Hook>
Node* FindTarget(Node* start) {
    // The start node is tried first, so a hit on a label without the hook resolves to the button
    // around it. A null start gives null.
    for (Node* node = start; node; node = node->Parent())
        for (const auto& component : node->Components())
            if (dynamic_cast<Hook*>(component.get()) && Live(*component)) return node;
    return nullptr;
}

/// Calls the hook on every live component of the node that has it. A failing handler is logged and ends alone.
template <typename Hook, typename Call>
void Send(Node* node, Call call) {
    // Null is accepted, so callers can pass a target that was not found or has gone.
    if (!node || node->IsDestroyed()) return;
    // By index: a handler may add components to its node.
    for (std::size_t i = 0; i < node->Components().size(); ++i) {
        Component* component = node->Components()[i].get();
        auto* hook = dynamic_cast<Hook*>(component);
        // Checked right before each call, so a component that an earlier handler switched off is
        // no longer called.
        if (!hook || !Live(*component)) continue;
        try {
            call(*hook);
        } catch (const std::exception& error) {
            LogError("Interface handler of {} failed: {}", node->Name(), error.what());
        }
    }
}

/// The first hit of a ray, and the first surface it met that takes only what nothing else takes.
struct Hits {
    InterfaceHit first;
    InterfaceHit last;
};

// Searches a subtree front to back, children before the node's own graphics. True ends the whole
// search with `hits.first` set; false means keep looking, even when `hits.last` has been filled on
// the way.
bool HitNode(Node& node, const glm::vec3& origin, const glm::vec3& direction, bool groupsBlock, Hits& hits) {
    if (!node.ActiveInHierarchy()) return false;
    for (const auto& component : node.Components()) {
        if (!component->Enabled() || component->IsDestroyed()) continue;
        // A clip shape that the ray misses rules out the node and everything below it.
        if (const auto* clip = dynamic_cast<const ClipShape*>(component.get());
            clip && !clip->Passes(origin, direction))
            return false;
        // A group that does not block switches its subtree off, and an ordinary group below cannot
        // switch it on again: (false || false) && true is false. One that ignores its parents can:
        // (true || false) && true is true.
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
            groupsBlock = (group->IgnoreParentGroups() || groupsBlock) && group->BlocksRaycasts();
    }
    // The last sibling is drawn last, on top.
    const auto& children = node.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (HitNode(**child, origin, direction, groupsBlock, hits)) return true;
    // Tested only after the children, because a group further down may have turned blocking back
    // on for its own part.
    if (!groupsBlock) return false;
    for (const auto& component : node.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !Live(*graphic) || !graphic->RaycastTarget()) continue;
        glm::vec3 point{0};
        if (!graphic->Raycast(origin, direction, point)) continue;
        if (!graphic->RaycastLast()) {
            hits.first = {.node = &node, .point = point};
            return true;
        }
        // Only the first such surface is kept, and the search goes on, since an ordinary graphic
        // found later takes precedence.
        if (!hits.last.node) hits.last = {.node = &node, .point = point};
    }
    return false;
}

} // namespace

void EventSystem::Describe(Description<EventSystem>& type) {
    type.Property("dragThreshold", &EventSystem::DragThreshold, &EventSystem::SetDragThreshold);
    type.Property("multiTouch", &EventSystem::MultiTouch, &EventSystem::SetMultiTouch);
}
ENGINE_REGISTER(EventSystem);

EventSystem* EventSystem::Current() {
    return Systems().empty() ? nullptr : Systems().back();
}

void EventSystem::OnEnable() {
    // Erasing first keeps the system from being listed twice and moves it to the end, which makes
    // it the current one.
    std::erase(Systems(), this);
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    // Done while the system is still listed, so that held presses get their closing calls before
    // it goes.
    CancelAll();
    std::erase(Systems(), this);
}

void EventSystem::Process(std::span<const InputEvent> events) {
    for (const InputEvent& event : events) Process(event);
}

void EventSystem::Process(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::POINTER_DOWN: {
            // With one finger held, a second finger's press puts it on the ignored list, and its
            // moves are dropped until its own release takes it off, even if the first finger lifts
            // sooner. A repeated press of the same pointer does not count as another.
            if (!multiTouch && !Ignored(event.pointer)) {
                const bool another = std::ranges::any_of(
                    pointers, [&](const PointerEvent& p) { return p.pressed && p.id != event.pointer; });
                if (another) {
                    ignored.push_back(event.pointer);
                    return;
                }
            }
            if (Ignored(event.pointer)) return;
            PointerEvent& pointer = Record(event.pointer);
            // The delta needs the old position, so it is taken before the position is overwritten.
            pointer.delta = event.position - pointer.position;
            pointer.position = event.position;
            // A second press without a release between them closes the earlier one first;
            // otherwise Press would overwrite its targets and they would miss their closing calls.
            if (pointer.pressed) Release(pointer);
            Press(pointer);
            return;
        }
        case InputKind::POINTER_MOVE: {
            if (Ignored(event.pointer)) return;
            PointerEvent& pointer = Record(event.pointer);
            pointer.delta = event.position - pointer.position;
            pointer.position = event.position;
            Move(pointer);
            return;
        }
        case InputKind::POINTER_UP: {
            if (Ignored(event.pointer)) {
                std::erase(ignored, event.pointer);
                return;
            }
            PointerEvent& pointer = Record(event.pointer);
            pointer.delta = event.position - pointer.position;
            pointer.position = event.position;
            // A release can arrive for a pointer that is no longer pressed, for instance after
            // CancelAll; it then only updates the record.
            if (pointer.pressed) Release(pointer);
            return;
        }
        case InputKind::WHEEL: {
            PointerEvent& pointer = Record(event.pointer);
            pointer.position = event.position;
            pointer.scrollDelta = event.scroll;
            Scroll(pointer);
            // The wheel amount is set just for the call, so later events of this pointer do not
            // carry it along.
            pointer.scrollDelta = {0, 0};
            return;
        }
        case InputKind::MINIMISED:
        // The release of a held pointer may not arrive after this, so the presses are ended here.
        case InputKind::FOCUS_LOST: CancelAll(); return;
        default: return;
    }
}

const PointerEvent* EventSystem::Pointer(int id) const {
    for (const PointerEvent& pointer : pointers)
        if (pointer.id == id) return &pointer;
    return nullptr;
}

bool EventSystem::IsPointerOverInterface(int id) const {
    // Casts a new ray at the last recorded position instead of using the stored hit, so interface
    // that has appeared or moved since the last event is taken into account. An unknown pointer
    // gives false.
    const PointerEvent* pointer = Pointer(id);
    InterfaceHit hit;
    return pointer && Raycast(pointer->position, hit);
}

bool EventSystem::IsAnyPressOnInterface() const {
    // The node hit at the press is kept until the release, so a pointer that has slid off the
    // interface still counts.
    return std::ranges::any_of(pointers, [](const PointerEvent& p) { return p.pressed && p.pressHit; });
}

bool EventSystem::Raycast(glm::vec2 pixel, InterfaceHit& hit) {
    Hits hits;
    Canvas* lastCanvas = nullptr;
    for (Canvas* canvas : Canvas::HitOrder()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        glm::vec3 origin{0};
        glm::vec3 direction{0};
        if (!canvas->ScreenRay(pixel, origin, direction)) continue;
        // Tells which canvas supplied the fallback surface: if the first canvas fills `hits.last`,
        // the second finds it already set and does not claim it. An ordinary graphic on the second
        // canvas still wins.
        const bool hadLast = hits.last.node != nullptr;
        if (HitNode(canvas->GetNode(), origin, direction, true, hits)) {
            hit = hits.first;
            hit.canvas = canvas;
            return true;
        }
        if (!hadLast && hits.last.node) lastCanvas = canvas;
    }
    // With no hit at all this clears the caller's result, so nothing stale is left in it.
    hit = hits.last;
    hit.canvas = lastCanvas;
    return hit.node != nullptr;
}

void EventSystem::ForwardDrag(PointerEvent& pointer, Node& target) {
    // The search goes upwards from the given node. When it finds no drag handler, the old drag
    // ends and the pointer is left without a drag target.
    Node* next = FindTarget<DragHandler>(&target);
    Node* previous = pointer.dragTarget.Get();
    if (next == previous) return;
    // Sent before the target changes, so the old handler still sees itself in the record. Without
    // a drag under way only the target is swapped, and the begin call comes from Move.
    if (pointer.dragging) Send<EndDragHandler>(previous, [&](EndDragHandler& h) { h.OnEndDrag(pointer); });
    pointer.dragTarget = next;
    pointer.eligibleForClick = false;
    if (pointer.dragging) Send<BeginDragHandler>(next, [&](BeginDragHandler& h) { h.OnBeginDrag(pointer); });
}

void EventSystem::CancelAll() {
    for (PointerEvent& pointer : pointers) {
        if (!pointer.pressed) continue;
        // Must come before Release, which would otherwise click when the pointer still lies over
        // its press target.
        pointer.eligibleForClick = false;
        Release(pointer);
    }
    // Forgotten fingers may still be down; their later moves are recorded but reach no handler, as
    // they have no press.
    ignored.clear();
}

PointerEvent& EventSystem::Record(int id) {
    for (PointerEvent& pointer : pointers)
        if (pointer.id == id) return pointer;
    // Adding at the end of a deque leaves references to its elements valid, so a record held by a
    // running handler survives a new pointer. Records are not removed, which keeps the last
    // position available after a release.
    PointerEvent& pointer = pointers.emplace_back();
    pointer.id = id;
    return pointer;
}

bool EventSystem::Ignored(int id) const {
    return std::ranges::find(ignored, id) != ignored.end();
}

void EventSystem::UpdateHit(PointerEvent& pointer) const {
    InterfaceHit hit;
    Raycast(pointer.position, hit);
    pointer.hit = hit.node;
    pointer.hitCanvas = hit.canvas;
    pointer.hitPoint = hit.point;
}

// Converts the threshold from interface units with the scale of the pressed canvas, or of the
// window's fit when the press met none. At 2 pixels per unit, 16 units are 32 pixels.
float EventSystem::ThresholdPixels(const PointerEvent& pointer) const {
    const Canvas* canvas = pointer.pressCanvas.Get();
    const float scale = canvas ? canvas->PixelsPerUnit() : CanvasFit::ForWindow(Canvas::ScreenSize()).scale;
    return dragThreshold * scale;
}

void EventSystem::Press(PointerEvent& pointer) {
    pointer.pressed = true;
    pointer.dragging = false;
    pointer.eligibleForClick = true;
    pointer.used = false;
    pointer.pressPosition = pointer.position;
    pointer.pressTime = Time::UnscaledElapsed();
    UpdateHit(pointer);
    pointer.pressHit = pointer.hit;
    pointer.pressCanvas = pointer.hitCanvas;

    Node* hit = pointer.hit.Get();
    Node* target = FindTarget<PointerDownHandler>(hit);
    // A down handler anywhere up the chain is preferred to a nearer click handler. Release clicks
    // only if the press target is also the nearest click handler, so the choice made here decides
    // what can be clicked.
    if (!target) target = FindTarget<PointerClickHandler>(hit);
    pointer.pressTarget = target;
    pointer.dragTarget = FindTarget<DragHandler>(hit);
    // A press that finds no target clears the selection.
    selected = target;
    Send<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(pointer); });
    // The drag target is read again because the down handler may have called ForwardDrag.
    Send<InitializePotentialDragHandler>(
        pointer.dragTarget.Get(), [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer); });
}

void EventSystem::Move(PointerEvent& pointer) {
    UpdateHit(pointer);
    // A pointer that is not pressed only has its hit refreshed.
    if (!pointer.pressed) return;
    Node* dragTarget = pointer.dragTarget.Get();
    if (!pointer.dragging && dragTarget &&
        glm::length(pointer.position - pointer.pressPosition) >= ThresholdPixels(pointer)) {
        // Set before the begin call, so that a handler which forwards the drag from there gets the
        // proper end and begin calls sent.
        pointer.dragging = true;
        Send<BeginDragHandler>(dragTarget, [&](BeginDragHandler& h) { h.OnBeginDrag(pointer); });
        // The press belongs to the drag now: a button under a scroll view lets go without clicking.
        pointer.eligibleForClick = false;
        // The press target is released now and cleared, so Release does not send it a second up
        // call. When it is also the drag target it keeps the press and gets its up call at the
        // end.
        if (Node* press = pointer.pressTarget.Get(); press && press != pointer.dragTarget.Get()) {
            Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(pointer); });
            pointer.pressTarget = nullptr;
        }
    }
    // The move that starts a drag also delivers the first drag call, to whichever node holds the
    // drag after the begin call.
    if (pointer.dragging) Send<DragHandler>(pointer.dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(pointer); });
}

void EventSystem::Release(PointerEvent& pointer) {
    UpdateHit(pointer);
    Node* press = pointer.pressTarget.Get();
    Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(pointer); });
    // Looked up from what lies under the pointer now: sliding off a button cancels its click,
    // while sliding between two parts of the same button does not.
    Node* click = FindTarget<PointerClickHandler>(pointer.hit.Get());
    if (press && click == press && pointer.eligibleForClick)
        Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(pointer); });
    if (pointer.dragging)
        Send<EndDragHandler>(pointer.dragTarget.Get(), [&](EndDragHandler& h) { h.OnEndDrag(pointer); });
    // Cleared after the up, click and end-drag calls, so that those handlers still see the press
    // and its targets.
    pointer.pressed = false;
    pointer.dragging = false;
    pointer.eligibleForClick = false;
    pointer.pressTarget = nullptr;
    pointer.dragTarget = nullptr;
    pointer.pressHit = nullptr;
}

void EventSystem::Scroll(PointerEvent& pointer) {
    UpdateHit(pointer);
    // Goes to the nearest scroll handler under the pointer, whatever the pointer has pressed.
    Send<ScrollHandler>(FindTarget<ScrollHandler>(pointer.hit.Get()), [&](ScrollHandler& h) { h.OnScroll(pointer); });
}

} // namespace engine
