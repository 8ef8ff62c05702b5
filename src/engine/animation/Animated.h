// The animation phase of the frame: clip players and state machines advance here, in the order they were
// enabled, after routines and tweens and before late update.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace engine {

class Component;
class Node;

namespace detail {

/// A component that the animation phase advances while it is active and enabled.
class Animated {
public:
    /// Joins the phase (from OnEnable) and leaves it (from OnDisable); an entry left during the phase is passed
    /// over, one joined during it waits for the next frame. One that joins `afterPoses` runs once every clip player
    /// and state machine has posed, to bend what they posed (a head that looks at something).
    void JoinAnimation(const Component& self, bool afterPoses = false);
    void LeaveAnimation();

    virtual void Animate(float deltaTime) = 0;

    /// 1 + the index in the phase's list, 0 when not in it; the phase renumbers it when it closes gaps.
    std::uint32_t animationEntry = 0;
    bool animationAfterPoses = false;

protected:
    ~Animated() = default;
};

/// Calls the operation `function` on every component of `node` that describes one, in component order; the
/// argument is converted to what each operation takes. Stops early when a call destroys the node. An exception
/// is logged and ends that call alone. False when no component has the operation.
bool CallOperation(Node& node, std::string_view function, const Argument& argument);

} // namespace detail
} // namespace engine
