// A scene node: name, tag, layer, active flag, placement, ordered children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Description.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Scene;
namespace detail {
struct SceneAccess;
struct World;
} // namespace detail

/// Nodes own their children and components. Space is left-handed, y up, z forward; angles are degrees,
/// Euler angles apply in the order z, x, y and read back in 0..360.
///
/// A node is live when it belongs to a scene; a template's tree is not, and its components never see a hook.
/// Activity changes run hooks parents first: a node's components in order, then its children.
class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    // Identity
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; } // 0..31, matched against camera masks
    void SetLayer(int value);
    void SetLayerRecursively(int value);

    // Activity. Enable and disable hooks run inside the call that causes them; deactivating stops routines.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    /// Destroys the node, its subtree and components: hooks run now, references read null now, memory goes at
    /// the end of the frame. Every component of the subtree first sees OnDisable (parents first, as with
    /// `SetActive(false)`), then OnDestroy (parents first, so a parent's hook still finds its children). The node
    /// leaves its parent's children and every search at once.
    void Destroy();

    // Hierarchy
    Node* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    Node* Child(std::size_t index) const { return children[index].get(); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    /// A descendant by a slash-separated path of names ("Body/Countdown"), or null.
    Node* FindChild(std::string_view path) const;
    Node* Root();
    Scene* GetScene() const { return scene; }
    /// True for the node itself and for every node below `ancestor`.
    bool IsChildOf(const Node& ancestor) const;

    /// Moves the node under another parent, as its last child (null: a root of its scene), keeping its local or its
    /// world placement. A node cannot move under itself, nor between a template and a scene (logged, no change).
    void SetParent(Node* newParent, bool keepWorldPlacement = true);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index); // sibling order is draw and hit order
    void SetAsLastSibling();
    void SetAsFirstSibling();

    /// Adds a new child and returns it.
    Node& AddChild(std::string childName = "Node");

    // Components
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    /// A component of a registered type by its name; null with a log line when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// The first component that is a `T` (subclasses match), or null.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const; // self first, then parents
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const; // self first, depth first
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Placement, local
    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value);
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value);

    // Placement, world
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& value);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& value);
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    /// Read by layout and renderers to learn that placement changed: it grows with every change of this node's
    /// world placement, by its own local placement or by any node above it.
    std::uint64_t PlacementVersion() const { return placementVersion; }

private:
    friend class Scene;
    friend class Component;
    friend struct detail::SceneAccess;
    friend struct detail::World;
    void PropagateActive(bool parentActive);
    bool ParentActive() const;
    void MarkPlacementDirty();
    Component& Adopt(std::unique_ptr<Component> component);
    std::unique_ptr<Node> DetachSelf();
    void ApplyLocalMatrix(const glm::mat4& local);
    std::vector<std::unique_ptr<Node>>& Siblings();

    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    Node* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;

    glm::vec3 localPosition{0};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1};
    mutable glm::mat4 localToWorld{1};
    mutable bool placementDirty = true;
    bool destroying = false;
    bool sweepPending = false; // destroyed components wait for the end of the frame
    std::uint64_t placementVersion = 0;
};

} // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <typename T, typename... Args>
T& Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo::Of<T>(); // known by its C++ type from now on, so that it can be copied
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* Node::GetComponent() const {
    for (const auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) return match;
    return nullptr;
}

template <typename T>
T* Node::GetComponentInParent(bool includeInactive) const {
    for (const Node* node = this; node; node = node->parent)
        if (includeInactive || node->activeInHierarchy)
            if (auto* match = node->GetComponent<T>()) return match;
    return nullptr;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (auto* match = GetComponent<T>()) return match;
    for (const auto& child : children)
        if (auto* match = child->GetComponentInChildren<T>(includeInactive)) return match;
    return nullptr;
}

template <typename T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (const auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) out.push_back(match);
    for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
}

} // namespace engine

namespace engine {

template <typename T>
T* Component::GetComponent() const {
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace engine
