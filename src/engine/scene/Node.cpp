/*
 * Implements the scene tree: activity, destruction, reparenting, components and placement. Each
 * node caches two derived values, its activity in the hierarchy and its world matrix. Activity is
 * pushed down the tree at once and runs hooks on the way, whereas placement changes only mark the
 * subtree dirty and the matrix is rebuilt when next read. Parents and scenes own nodes through
 * their child lists, so a move takes the owning pointer out of one list and puts it into another,
 * and destruction hands it to the world's graveyard.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr int LAYER_COUNT = 32;

// Lists may shrink or grow while hooks run: go on from the same place when the current entry left.
template <typename List, typename Visit>
void ForEachRobust(List& list, Visit&& visit) {
    // The index advances only if the visited entry still sits in its slot. With A, B, C and A
    // leaving during its visit, i stays 0 and B comes next. After the visit the entry is only
    // compared, never dereferenced.
    for (std::size_t i = 0; i < list.size();) {
        auto* entry = list[i].get();
        visit(*entry);
        if (i < list.size() && list[i].get() == entry) ++i;
    }
}

} // namespace

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
    // The world's sweep list holds a raw pointer to this node, which would dangle.
    if (sweepPending) std::erase(detail::World::Get().sweep, this);
    // Children and components go with the node, without hooks: a node that had hooks was destroyed first.
    children.clear();
    components.clear();
}

void Node::SetLayer(int value) {
    if (value < 0 || value >= LAYER_COUNT) {
        LogError("Layer {} of '{}' is not in 0..31", value, name);
        return;
    }
    layer = value;
}

void Node::SetLayerRecursively(int value) {
    SetLayer(value);
    for (auto& child : children) child->SetLayerRecursively(value);
}

// A root counts as having an active parent only while it belongs to a scene, so SetActive on a
// template's root never makes it active in the hierarchy.
bool Node::ParentActive() const {
    return parent ? parent->activeInHierarchy : scene != nullptr;
}

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    PropagateActive(ParentActive());
}

void Node::PropagateActive(bool parentActive) {
    // The destroying flag holds this at false, so a hook that calls SetActive(true) during
    // teardown cannot enable the node again.
    const bool now = activeSelf && parentActive && !destroying && !IsDestroyed();
    // Children depend on this value alone, so when it is unchanged nothing below can change
    // either.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    if (!now && OwnsRoutines()) RoutineRunner::Get().StopOwner(Id());
    // Goes by index because a hook may add components and reallocate the list.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->Refresh();
    // Reads the member rather than the local value, so if a hook toggles this node midway, the
    // remaining children get the current state.
    ForEachRobust(children, [this](Node& child) { child.PropagateActive(activeInHierarchy); });
}

void Node::Destroy() {
    if (IsDestroyed() || destroying) return;
    auto mark = [](auto& self, Node& node) -> void {
        node.destroying = true;
        for (auto& child : node.children) self(self, *child);
    };
    // The whole subtree is marked before any hook runs, so that a hook can neither move one of
    // these nodes nor destroy it a second time.
    mark(mark, *this);
    // Every enable hook of the subtree is answered before any destroy hook runs.
    PropagateActive(false);
    auto destroy = [](auto& self, Node& node) -> void {
        for (std::size_t i = 0; i < node.components.size(); ++i) node.components[i]->DestroyNow();
        ForEachRobust(node.children, [&self](Node& child) {
            if (child.destroying) self(self, child);
        });
        node.activeInHierarchy = false;
        // Comes after the components and children, so the node does not yet count as destroyed
        // while their hooks run.
        node.MarkDestroyed();
    };
    destroy(destroy, *this);
    if (parent || scene) {
        // The graveyard takes ownership, so the node outlives this call and callers up the stack
        // can still return through it.
        detail::World::Get().graveyard.push_back(DetachSelf());
        auto forget = [](auto& self, Node& node) -> void {
            node.scene = nullptr;
            for (auto& child : node.children) self(self, *child);
        };
        // Must follow DetachSelf, which needs the scene to find a root's list.
        forget(forget, *this);
    }
}

// Needs a parent or a scene; a node with neither has no sibling list.
std::vector<std::unique_ptr<Node>>& Node::Siblings() {
    return parent ? parent->children : scene->roots;
}

// Leaves the scene pointer as it was; the caller updates it and must keep the returned pointer, or
// the node is freed.
std::unique_ptr<Node> Node::DetachSelf() {
    auto& siblings = Siblings();
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](auto& node) { return node.get() == this; });
    std::unique_ptr<Node> self = std::move(*found);
    siblings.erase(found);
    parent = nullptr;
    return self;
}

// Walks one name at a time: "Body//Countdown" yields Body, an empty part that is skipped, then
// Countdown. An empty path returns this node, and among children of the same name the first one
// not destroyed wins.
Node* Node::FindChild(std::string_view path) const {
    const Node* node = this;
    while (node && !path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Node* next = nullptr;
        for (const auto& child : node->children)
            if (child->name == part && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        node = next;
    }
    return const_cast<Node*>(node);
}

Node* Node::Root() {
    Node* node = this;
    while (node->parent) node = node->parent;
    return node;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* node = this; node; node = node->parent)
        if (node == &ancestor) return true;
    return false;
}

void Node::SetParent(Node* newParent, bool keepWorldPlacement) {
    if (newParent == parent || IsDestroyed() || destroying) return;
    if (newParent && newParent->IsChildOf(*this)) {
        LogError("'{}' cannot move under itself", name);
        return;
    }
    Scene* newScene = newParent ? newParent->scene : scene;
    // Moves between two scenes pass. Refused are moves between a scene and no scene, detaching a
    // node that has no scene, and a destroyed parent.
    if ((newScene == nullptr) != (scene == nullptr) || (!newParent && !scene) ||
        (newParent && newParent->IsDestroyed())) {
        LogError("'{}' cannot move between a template and a scene, nor out of its template", name);
        return;
    }
    // Taken before detaching, while the old parent still defines the placement.
    const glm::mat4 world = LocalToWorld();
    std::unique_ptr<Node> self = DetachSelf();
    parent = newParent;
    if (newScene != scene) {
        auto setScene = [newScene](auto& me, Node& node) -> void {
            node.scene = newScene;
            for (auto& child : node.children) me(me, *child);
        };
        setScene(setScene, *this);
    }
    // The parent and scene are already the new ones, so this picks the destination list.
    Siblings().push_back(std::move(self));
    // Undoes the new parent's placement: with the parent at x = 10 and the node at world x = 12,
    // local x becomes 2.
    if (keepWorldPlacement) ApplyLocalMatrix(parent ? glm::inverse(parent->LocalToWorld()) * world : world);
    MarkPlacementDirty();
    // Runs last, so hooks find the node in its final place.
    PropagateActive(ParentActive());
}

// Splits a matrix into translation, scale from the column lengths, and rotation from the
// normalized columns. Shear has no place in these three and is lost.
void Node::ApplyLocalMatrix(const glm::mat4& local) {
    localPosition = glm::vec3(local[3]);
    glm::vec3 axes[3] = {glm::vec3(local[0]), glm::vec3(local[1]), glm::vec3(local[2])};
    localScale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
    // Lengths hide mirroring, so a negative determinant is put on x. A scale of (1, -1, 1) comes
    // back as (-1, 1, 1) with a half turn about z, which is the same matrix.
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) localScale.x = -localScale.x;
    for (int i = 0; i < 3; ++i)
        if (localScale[i] != 0) axes[i] /= localScale[i];
    localRotation = glm::normalize(glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2])));
    MarkPlacementDirty();
}

std::size_t Node::SiblingIndex() const {
    const auto& siblings = const_cast<Node*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent && !scene) return;
    auto& siblings = Siblings();
    const std::size_t from = SiblingIndex();
    // Past-the-end indices clamp to the last place, which SetAsLastSibling relies on. Moving B to
    // 3 in A, B, C, D gives A, C, D, B; the others keep their order.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    ++placementVersion; // draw order changed
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<std::size_t>(-1));
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Node& Node::AddChild(std::string childName) {
    auto child = std::make_unique<Node>(std::move(childName));
    child->parent = this;
    child->scene = scene;
    // Set directly without hooks, since a new child has no components yet.
    child->activeInHierarchy = activeInHierarchy && !destroying;
    child->layer = layer;
    children.push_back(std::move(child));
    return *children.back();
}

Component& Node::AddComponent(std::unique_ptr<Component> component) {
    Component& added = Adopt(std::move(component));
    // On a template the component is only stored. On a live node OnCreate runs before Refresh.
    if (scene && !destroying && !IsDestroyed()) {
        added.created = true;
        detail::SceneAccess::CallHook(added, &Component::OnCreate, "OnCreate");
        added.Refresh();
    }
    return added;
}

Component* Node::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeInfo::Find(typeName);
    auto made = type ? type->Create() : nullptr;
    if (!made) {
        LogError("Cannot add a component '{}' to '{}': {}", typeName, name,
                 type ? "its type is abstract" : "no such type is registered");
        return nullptr;
    }
    return &AddComponent(std::move(made));
}

Component& Node::Adopt(std::unique_ptr<Component> component) {
    component->node = this;
    if (!component->type) {
        const Component& adopted = *component;
        // Using typeid on a reference gives the object's most derived class, not Component.
        component->type = TypeInfo::Find(typeid(adopted));
    }
    components.push_back(std::move(component));
    return *components.back();
}

void Node::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    MarkPlacementDirty();
}

void Node::SetLocalRotation(const glm::quat& value) {
    localRotation = value;
    MarkPlacementDirty();
}

glm::vec3 Node::LocalEulerAngles() const {
    return EulerFromQuat(localRotation);
}

void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

void Node::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    MarkPlacementDirty();
}

// Does not stop at nodes that are already dirty, because the version must grow with every change,
// even if no matrix was read in between.
void Node::MarkPlacementDirty() {
    placementDirty = true;
    ++placementVersion;
    for (auto& child : children) child->MarkPlacementDirty();
}

const glm::mat4& Node::LocalToWorld() const {
    if (placementDirty) {
        // Scale applies first, then rotation, then translation: local x = 1 with scale 2 and
        // position x = 5 lands at 7 under the parent.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation);
        local = glm::scale(local, localScale);
        localToWorld = parent ? parent->LocalToWorld() * local : local;
        placementDirty = false;
    }
    return localToWorld;
}

glm::mat4 Node::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Node::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Node::SetPosition(const glm::vec3& value) {
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(value, 1)) : value);
}

// Multiplies rotations only, so scale anywhere above has no influence on the result.
glm::quat Node::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Node::SetRotation(const glm::quat& value) {
    SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->Rotation()) * value) : value);
}

glm::vec3 Node::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

// Lengths are never negative, so a mirrored axis reads as positive.
glm::vec3 Node::LossyScale() const {
    const glm::mat4& m = LocalToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

glm::vec3 Node::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Node::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Node::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 offset = target - Position();
    if (glm::dot(offset, offset) == 0) return;
    const glm::vec3 forward = glm::normalize(offset);
    glm::vec3 right = glm::cross(up, forward);
    // The cross product vanishes when the view runs along up. With the default up and a target
    // straight above, right becomes (-1, 0, 0) and the new up (0, 0, 1).
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward); // looking along up
    right = glm::normalize(right);
    const glm::vec3 newUp = glm::cross(forward, right);
    SetRotation(glm::normalize(glm::quat_cast(glm::mat3(right, newUp, forward))));
}

} // namespace engine
