// What the scene keeps between the calls of the frame: update lists, new components waiting for their start,
// and destroyed objects waiting for the end of the frame. Internal to the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Node;
class Scene;

namespace detail {

/// Components called once a frame, in the order they were enabled. Adding and removing during a pass is safe:
/// a removed entry becomes a hole (closed after the pass), an added one waits for the next pass. Steady frames
/// allocate nothing.
class UpdateList {
public:
    explicit UpdateList(std::int32_t Component::* index) : index(index) {}
    void Add(Component& component);
    void Remove(Component& component);
    template <typename Call>
    void Run(Call&& call) {
        ++running;
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* component = items[i]) call(*component);
        --running;
        if (running == 0 && holes != 0) Compact();
    }
    std::size_t Size() const { return items.size() - holes; }

private:
    void Compact();
    std::int32_t Component::* index;
    std::vector<Component*> items;
    std::size_t holes = 0;
    int running = 0;
};

struct World {
    World();
    static World& Get();

    UpdateList updates;
    UpdateList lateUpdates;
    std::vector<ObjectId> pendingStart;
    std::vector<std::unique_ptr<Node>> graveyard;
    std::vector<std::unique_ptr<Node>> spareGraveyard;
    std::vector<Node*> sweep; // nodes holding destroyed components

    /// Frees what was destroyed; nothing is allocated when nothing died.
    void FreeDestroyed();
};

/// A copy of a subtree that is not yet live: described fields copied, references into the subtree remapped.
std::unique_ptr<Node> CopyTree(const Node& original);

/// The friend through which the scene's parts reach each other's insides.
struct SceneAccess {
    static void RunCreate(Node& root);
    static void RefreshSubtree(Node& root);
    /// Sets scene pointers and activity of a new subtree without hooks.
    static void SetScene(Node& root, Scene* scene);
    /// Puts a new, not yet live subtree into the scene: activity first, then every creation hook, then the
    /// enable hooks.
    static Node& AttachNew(std::unique_ptr<Node> root, Node* parent, Scene* scene);
    static void AdoptRaw(Node& node, std::unique_ptr<Component> component);
    static void AddChildRaw(Node& parent, std::unique_ptr<Node> child);
    static void AddRootRaw(Scene& scene, std::unique_ptr<Node> root);
    static void CallHook(Component& component, void (Component::*hook)(), const char* name);
    static void CallPause(Component& component, bool paused, bool focus);
    static bool& Enabled(Component& component);
    static bool Started(const Component& component);
    static void Start(Component& component);
    static bool EnabledCalled(const Component& component);
    static void ApplyLocalMatrix(Node& node, const glm::mat4& local);
    using Hook = void (Component::*)();
    static Hook UpdateHook();
    static Hook LateUpdateHook();
    /// Every active and enabled component of the loaded scenes, gathered first so that hooks may change them.
    static void ForEachActiveComponent(const std::function<void(Component&)>& visit);
};

} // namespace detail
} // namespace engine
