// Turns the system's input records into live pointers and hands them to the interface under them.
#pragma once

#include <deque>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/system/Input.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

template <typename T>
class Description;

/// What a ray from the screen met first.
struct InterfaceHit {
    Node* node = nullptr;
    Canvas* canvas = nullptr;
    glm::vec3 point{0};
};

/// Keeps a record for every pointer and sends presses, releases, clicks, drags and wheel turns to the components
/// under it. The topmost thing under a pointer takes it: canvases by their order, and within one the last sibling
/// drawn. Only graphics that are raycast targets, on active nodes, inside every mask above them and under groups
/// that block, can be hit; a graphic that takes no input of its own still covers what lies beneath it, so a
/// covered button takes no tap. A surface marked `raycastLast` takes a pointer only when nothing else on any canvas
/// does, so that a full-screen catch-all of one interface leaves the interface of the world beneath it usable.
///
/// A press becomes a drag once the pointer has travelled `dragThreshold` interface units; from then on the
/// release does not click. Without multi-touch a second finger is ignored until the first one lifts. The world
/// and the board read the same records (and ask whether a pointer is over the interface) to take their own taps.
class EventSystem : public Component {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 16;

    static void Describe(Description<EventSystem>& type);

    /// The last enabled event system, or null.
    static EventSystem* Current();

    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float units) { dragThreshold = units; }
    bool MultiTouch() const { return multiTouch; }
    void SetMultiTouch(bool value) { multiTouch = value; }

    /// Takes a frame's input records, in order; records of other kinds are skipped.
    void Process(std::span<const InputEvent> events);
    void Process(const InputEvent& event);

    /// Every pointer seen, pressed or not.
    const std::deque<PointerEvent>& Pointers() const { return pointers; }
    /// A pointer's record, or null when it has not been seen.
    const PointerEvent* Pointer(int id) const;
    /// Whether the interface lies under the pointer now (a press there is the interface's, not the world's).
    bool IsPointerOverInterface(int id) const;
    /// Whether any pressed pointer began on the interface.
    bool IsAnyPressOnInterface() const;

    /// The topmost interface node under a window pixel.
    static bool Raycast(glm::vec2 pixel, InterfaceHit& hit);

    /// The node of the control last pressed, or null.
    Node* Selected() const { return selected.Get(); }
    void SetSelected(Node* node) { selected = node; }

    /// Hands a pointer's drag on to another node (a piece taken out of a tray follows the finger that took it):
    /// the old target's drag ends, the new one's begins when the pointer is already dragging. The release will
    /// not click.
    void ForwardDrag(PointerEvent& pointer, Node& target);
    /// Ends every press and drag without a click, as when the game is paused.
    void CancelAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEvent& Record(int id);
    void Press(PointerEvent& pointer);
    void Move(PointerEvent& pointer);
    void Release(PointerEvent& pointer);
    void Scroll(PointerEvent& pointer);
    void UpdateHit(PointerEvent& pointer) const;
    float ThresholdPixels(const PointerEvent& pointer) const;
    bool Ignored(int id) const;

    std::deque<PointerEvent> pointers;
    std::vector<int> ignored;
    Ref<Node> selected;
    float dragThreshold = DEFAULT_DRAG_THRESHOLD;
    bool multiTouch = true;
};

} // namespace engine
