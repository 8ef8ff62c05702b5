// Behaviour attached to a node. Hooks are called by the engine in the frame order of the design.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *node; }
    const std::string& Name() const;  // the node's name

    /// The registered type name ("DialogLives", "Harrowfen.Utils.Trace"), as used by content and pools.
    const std::string& TypeName() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on a node that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    /// Destroys this component alone: hooks run now, memory goes at the end of the frame.
    void Destroy();

    /// Starts a routine owned by this component: it runs now up to its first wait, and ends when the component
    /// is disabled or destroyed or its node is deactivated. A routine that finishes inside `StartRoutine` gives
    /// a handle that reads as not running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <typename T>
    T* GetComponent() const;

protected:
    friend class Node;
    friend class Scene;
    friend class Engine;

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
    Node* node = nullptr;
    const struct TypeInfo* type = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enabledCalled = false;
};

}  // namespace engine
