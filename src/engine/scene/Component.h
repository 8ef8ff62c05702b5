// Behaviour attached to a node. Hooks are called by the engine in the frame order of the design.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class TypeInfo;
namespace detail {
struct SceneAccess;
struct World;
class UpdateList;
} // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *node; }
    const std::string& Name() const; // the node's name

    /// The registered type name ("DialogLives", "Harrowfen.Utils.Trace"), as used by content and pools; empty
    /// for a type that is not registered.
    const std::string& TypeName() const;
    /// The description of the component's type (fields, operations), or null for a type never described.
    const TypeInfo* Type() const { return type; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on a node that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    /// Destroys this component alone: OnDisable and OnDestroy run now, references read null now, memory goes at
    /// the end of the frame.
    void Destroy();

    /// Starts a routine owned by this component: it runs now up to its first wait, and ends when the component
    /// is disabled or destroyed or its node is deactivated. A routine that finishes inside `StartRoutine` gives
    /// a handle that reads as not running. A component that is not active and enabled starts nothing (logged).
    RoutineHandle StartRoutine(Routine routine);
    /// Stops the routine and clears the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <typename T>
    T* GetComponent() const;

protected:
    friend class Node;
    friend class Scene;
    friend class Engine;
    friend struct detail::SceneAccess;
    friend class detail::UpdateList;
    friend struct detail::World;

    /// After the node and its whole subtree exist (loaded, copied or added), once, even while inactive.
    virtual void OnCreate() {}
    /// When the component becomes enabled on an active node, inside the call that causes it.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Once, before the first `Update`, in the frame after creation.
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// When the component or its node is destroyed, after `OnDisable`.
    virtual void OnDestroy() {}
    /// The application is paused (minimised, closing) or resumed; called on active components.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}

private:
    /// Runs OnEnable or OnDisable when the component's effective activity differs from what its hooks last said.
    void Refresh();
    void DestroyNow();

    Node* node = nullptr;
    const TypeInfo* type = nullptr;
    std::int32_t updateIndex = -1;
    std::int32_t lateUpdateIndex = -1;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enabledCalled = false;
};

} // namespace engine
