// Scenes, templates and copies of subtrees.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

enum class LoadMode { SINGLE, ADDITIVE };

/// A loaded scene: its root nodes. Scenes come from `content/scenes/<name>.xml`; templates from
/// `content/templates/**/<name>.xml` (a template is one node tree, found by its name).
class Scene {
public:
    explicit Scene(std::string name);
    /// Destroys the nodes still in it, as an unload does (hooks run; memory goes at the end of the frame).
    ~Scene();

    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots; }
    Node& AddRoot(std::string nodeName = "Node");

private:
    friend class Node;
    friend class Scenes;
    friend struct detail::SceneAccess;
    std::string name;
    std::vector<std::unique_ptr<Node>> roots;
};

/// A scene load in progress: loads run over frames. A SINGLE load tears the old scenes down at the end of its first
/// frame, once its file has been read, and builds the new one in the next, so that the two never take memory at
/// once; the new scene's nodes appear at the end of the frame in which the load completes.
class SceneLoad {
public:
    bool IsDone() const;
    float Progress() const; // 0..1
    bool Failed() const;    // the scene file is missing or malformed (logged with file and line)

private:
    friend class Scenes;
    std::shared_ptr<struct SceneLoadState> state;
};

class Scenes {
public:
    /// Starts loading a scene; nothing changes inside the call. A SINGLE load destroys every node not kept across
    /// loads; a load that fails keeps the scenes as they are.
    static SceneLoad Load(std::string name, LoadMode mode = LoadMode::SINGLE);
    /// An empty scene made in code, which becomes the active one.
    static Scene& Create(std::string name);
    /// The scene to which new roots go (the last loaded), and every loaded scene.
    static Scene* Active();
    static const std::vector<std::unique_ptr<Scene>>& Loaded();
    /// Keeps a root node (and its subtree) alive across SINGLE loads: it moves to a scene of its own that is
    /// never unloaded. Given a node below a root, it keeps that node's root.
    static void KeepAcrossLoads(Node& root);
    /// Destroys every scene, kept nodes too (hooks run; memory goes at the end of the frame).
    static void UnloadAll();

    /// Copies a subtree under `parent` (null: a root of the active scene). References inside the subtree point
    /// at the copies; those outside are kept. The copy's creation hooks run before this returns.
    static Node* Instantiate(const Node& original, Node* parent = nullptr, bool keepWorldPlacement = false);
    /// A template by name, made under `parent`; null with a log line when it is unknown or malformed.
    static Node* InstantiateTemplate(std::string_view templateName, Node* parent = nullptr);
    /// The loaded template's tree, kept for copying (loaded on first use), or null.
    static const Node* Template(std::string_view templateName);

    /// The end-of-frame work of loads in progress (the frame loop calls it).
    static void AdvanceLoads();
    /// Runs between the scenes of a SINGLE load, once the old ones are freed and before the new one is built: for
    /// modules that can give back what no scene holds any more. Each hook is listed once.
    static void OnEmptied(void (*hook)());

    // Search. Subclasses match. Inactive nodes only when asked.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    /// Active nodes with the tag, in scene and tree order.
    static std::vector<Node*> FindWithTag(std::string_view tag);
    /// An active node by "Root/Child" from any scene root.
    static Node* Find(std::string_view path);
};

template <typename T>
T* Scenes::FindObjectOfType(bool includeInactive) {
    for (const auto& scene : Loaded())
        for (const auto& root : scene->Roots())
            if (auto* match = root->GetComponentInChildren<T>(includeInactive)) return match;
    return nullptr;
}

template <typename T>
std::vector<T*> Scenes::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (const auto& scene : Loaded())
        for (const auto& root : scene->Roots()) root->GetComponentsInChildren(found, includeInactive);
    return found;
}

} // namespace engine
