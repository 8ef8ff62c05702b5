// A live pointer (a finger, or the mouse) and the hooks through which components hear about it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

/// One pointer's record, kept from press to release and updated with every movement. Positions are window
/// pixels from the bottom left.
struct PointerEvent {
    int id = 0;
    glm::vec2 position{0};
    /// Movement since the previous record of this pointer.
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    /// Wheel records: positive is up and right.
    glm::vec2 scrollDelta{0};
    bool pressed = false;
    bool dragging = false;
    /// Cleared when the press turns into a drag: the release will not click.
    bool eligibleForClick = false;
    /// Unscaled seconds of the press.
    double pressTime = 0;

    /// What lies under the pointer now, and where on it (world space); null over nothing.
    Ref<Node> hit;
    Ref<Canvas> hitCanvas;
    glm::vec3 hitPoint{0};
    /// What was under the pointer at the press.
    Ref<Node> pressHit;
    Ref<Canvas> pressCanvas;
    /// The node whose components took the press and will hear the release and the click.
    Ref<Node> pressTarget;
    /// The node whose components will hear the drag, if it starts.
    Ref<Node> dragTarget;

    /// A handler may mark the record as used, for the handlers after it to see.
    bool used = false;
};

// Hooks a component takes by deriving from them. A record goes to the first node, from the one under the pointer
// upwards, that has a component with the hook, and to every such component of that node.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& pointer) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& pointer) = 0;
};

/// A press and a release on the same node, without a drag between them.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& pointer) = 0;
};

/// At the press, on the node that will take a drag: to stop an ongoing motion.
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEvent& pointer) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& pointer) = 0;
};

/// Taking drags: a node with this hook is the one that a press may turn into a drag on.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& pointer) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& pointer) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent& pointer) = 0;
};

} // namespace engine
