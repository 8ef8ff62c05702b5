/*
 * Does the bookkeeping that takes nodes and components through their life: creation, enabling,
 * updates and release. New subtrees get their scene and activity first, then creation hooks, then
 * a refresh. Update lists store each component's position in the component itself, so removal
 * needs no search. Destroyed objects wait in the World until FreeDestroyed releases them.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::detail {

// A component already listed keeps its place, so adding it twice has no effect.
void UpdateList::Add(Component& component) {
    if (component.*index >= 0) return;
    // Never during a pass, as Run walks by position and moved entries would be skipped or called
    // twice. With 10 slots and 6 holes, 4 entries remain and the new one gets index 4.
    if (running == 0 && holes > items.size() / 2) Compact();
    component.*index = static_cast<std::int32_t>(items.size());
    items.push_back(&component);
}

void UpdateList::Remove(Component& component) {
    const std::int32_t at = component.*index;
    if (at < 0) return;
    // The slot is emptied rather than erased, which keeps every other stored index right and lets
    // a running pass skip it.
    items[static_cast<std::size_t>(at)] = nullptr;
    component.*index = -1;
    ++holes;
}

// Closes the holes in place and keeps the order: A, hole, B, C becomes A, B, C with indexes 0, 1,
// 2. Each moved component must learn its new index, or Remove would empty another's slot.
void UpdateList::Compact() {
    std::size_t kept = 0;
    for (Component* component : items)
        if (component) {
            component->*index = static_cast<std::int32_t>(kept);
            items[kept++] = component;
        }
    items.resize(kept);
    holes = 0;
}

// Each list has its own index field, so a component can be in both at once.
World::World() : updates(&Component::updateIndex), lateUpdates(&Component::lateUpdateIndex) {}

World& World::Get() {
    static World world;
    return world;
}

void World::FreeDestroyed() {
    // Swept before the graveyard is emptied, because a listed node may itself lie there and would
    // be gone afterwards.
    for (Node* node : sweep) {
        node->sweepPending = false;
        std::erase_if(node->components, [](const auto& component) { return component->IsDestroyed(); });
    }
    sweep.clear();
    // Destructors may destroy more; the two lists keep their room from frame to frame.
    while (!graveyard.empty()) {
        // Destructors run on the spare list, so whatever they destroy can be added to the
        // graveyard without disturbing the list being cleared. The loop then takes those in turn.
        std::swap(graveyard, spareGraveyard);
        spareGraveyard.clear();
    }
}

// An exception ends at the hook that threw it: it is logged, and the caller goes on with the next
// component.
void SceneAccess::CallHook(Component& component, void (Component::*hook)(), const char* name) {
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        LogError("{} of {} on '{}' failed: {}", name, component.TypeName(), component.Name(), error.what());
    } catch (...) {
        LogError("{} of {} on '{}' failed", name, component.TypeName(), component.Name());
    }
}

void SceneAccess::CallPause(Component& component, bool value, bool focus) {
    try {
        if (focus)
            component.OnFocus(value);
        else
            component.OnPause(value);
    } catch (const std::exception& error) {
        LogError("{} of {} failed: {}", focus ? "OnFocus" : "OnPause", component.TypeName(), error.what());
    }
}

void SceneAccess::RunCreate(Node& root) {
    // Walked by index with the size read each time, since a hook may add components or children
    // and make the vector reallocate.
    for (std::size_t i = 0; i < root.components.size(); ++i) {
        Component& component = *root.components[i];
        if (component.created || component.IsDestroyed()) continue;
        // Set before the call, so that a hook leading back here does not create the component
        // twice; one that throws is not tried again.
        component.created = true;
        CallHook(component, &Component::OnCreate, "OnCreate");
    }
    for (std::size_t i = 0; i < root.children.size(); ++i) RunCreate(*root.children[i]);
}

void SceneAccess::RefreshSubtree(Node& root) {
    for (std::size_t i = 0; i < root.components.size(); ++i) root.components[i]->Refresh();
    for (std::size_t i = 0; i < root.children.size(); ++i) RefreshSubtree(*root.children[i]);
}

void SceneAccess::SetScene(Node& root, Scene* scene) {
    root.scene = scene;
    // Worked out from the top down, because each child's activity depends on its parent's.
    root.activeInHierarchy = root.activeSelf && root.ParentActive() && !root.destroying;
    root.placementDirty = true;
    for (auto& child : root.children) SetScene(*child, scene);
}

Node& SceneAccess::AttachNew(std::unique_ptr<Node> root, Node* parent, Scene* scene) {
    Node& node = *root;
    node.parent = parent;
    if (parent)
        parent->children.push_back(std::move(root));
    else
        scene->roots.push_back(std::move(root));
    // The parent's scene overrides the one passed in. Without a parent the scene must not be null.
    if (parent) scene = parent->scene;
    SetScene(node, scene);
    // Under a parent that has no scene the copy is attached but stays unlive, and no hooks run.
    if (scene) {
        RunCreate(node);
        RefreshSubtree(node);
    }
    return node;
}

void SceneAccess::AdoptRaw(Node& node, std::unique_ptr<Component> component) {
    node.Adopt(std::move(component));
}

// Only links the two nodes; scene pointers, activity and hooks are left to the caller.
void SceneAccess::AddChildRaw(Node& parent, std::unique_ptr<Node> child) {
    child->parent = &parent;
    parent.children.push_back(std::move(child));
}

void SceneAccess::AddRootRaw(Scene& scene, std::unique_ptr<Node> root) {
    root->parent = nullptr;
    scene.roots.push_back(std::move(root));
}

// Returns a reference, so the flag can be written without running any hook.
bool& SceneAccess::Enabled(Component& component) {
    return component.enabled;
}
bool SceneAccess::Started(const Component& component) {
    return component.started;
}
bool SceneAccess::EnabledCalled(const Component& component) {
    return component.enabledCalled;
}

void SceneAccess::Start(Component& component) {
    component.started = true;
    CallHook(component, &Component::OnStart, "OnStart");
}

} // namespace engine::detail

namespace engine::detail {
void SceneAccess::ApplyLocalMatrix(Node& node, const glm::mat4& local) {
    node.ApplyLocalMatrix(local);
}
} // namespace engine::detail

namespace engine::detail {

SceneAccess::Hook SceneAccess::UpdateHook() {
    return &Component::Update;
}
SceneAccess::Hook SceneAccess::LateUpdateHook() {
    return &Component::LateUpdate;
}

void SceneAccess::ForEachActiveComponent(const std::function<void(Component&)>& visit) {
    // Ids rather than pointers, because a visit may destroy or disable components still to come.
    // Each is looked up and checked again before its turn; those enabled meanwhile are not
    // visited.
    std::vector<ObjectId> found;
    auto walk = [&found](auto& self, Node& node) -> void {
        if (!node.ActiveInHierarchy()) return;
        for (const auto& component : node.Components())
            if (component->enabledCalled) found.push_back(component->Id());
        for (const auto& child : node.Children()) self(self, *child);
    };
    for (const auto& scene : Scenes::Loaded())
        for (const auto& root : scene->Roots()) walk(walk, *root);
    for (const ObjectId id : found)
        if (auto* component = static_cast<Component*>(Object::Find(id)); component && component->enabledCalled)
            visit(*component);
}

} // namespace engine::detail
