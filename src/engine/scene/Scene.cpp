/*
 * Keeps the loaded scenes and the queue of loads in one shared state, and moves each queued load
 * on by a stage whenever AdvanceLoads is called. A SINGLE load reads its file and clears the old
 * scenes in one call, builds detached nodes in the next and commits them in a third; an ADDITIVE
 * load reads and builds in one call and commits in the next. Committing attaches the roots first
 * and runs hooks only once the whole scene is in place. Copies and searches work on the same list
 * of scenes.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/World.h"

namespace engine {

// Shared by the queue and the SceneLoad handle, so the caller can still ask for the outcome after
// the queue has let go of the load.
struct SceneLoadState {
    enum class Stage : std::uint8_t { REQUESTED, CLEARED, BUILT, DONE };
    std::string name;
    LoadMode mode = LoadMode::SINGLE;
    Stage stage = Stage::REQUESTED;
    bool failed = false;
    std::shared_ptr<SceneFile> file;
    std::vector<std::unique_ptr<Node>> roots;
};

namespace {

constexpr std::string_view KEPT_SCENE = "KeptAcrossLoads";
constexpr std::string_view DEFAULT_SCENE = "Main";

// The scenes are owned by loaded; active and kept only point into it, so RemoveScene must clear
// them before it erases the scene.
struct ScenesState {
    std::vector<std::unique_ptr<Scene>> loaded;
    Scene* active = nullptr;
    Scene* kept = nullptr;
    std::vector<std::shared_ptr<SceneLoadState>> loads;
    std::vector<void (*)()> emptiedHooks;
};

ScenesState& State() {
    static ScenesState state;
    return state;
}

Scene& ActiveOrNew() {
    auto& state = State();
    return state.active ? *state.active : Scenes::Create(std::string(DEFAULT_SCENE));
}

/// Gives the system back the pages that the allocator holds free, so that a new scene is built in memory that the
/// last one left rather than beside it.
void ReturnFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The front is read anew each time because hooks may change the list. The loop ends only when
// Destroy has taken every root out of it.
void DestroyRoots(Scene& scene) {
    while (!scene.Roots().empty()) scene.Roots().front()->Destroy();
}

// When the active scene goes, the most recently loaded one left takes its place. The kept scene is
// passed over, so active becomes null when only that one remains.
void RemoveScene(Scene* scene) {
    auto& state = State();
    if (state.active == scene) state.active = nullptr;
    if (state.kept == scene) state.kept = nullptr;
    std::erase_if(state.loaded, [scene](const auto& loaded) { return loaded.get() == scene; });
    if (!state.active)
        for (auto it = state.loaded.rbegin(); it != state.loaded.rend(); ++it)
            if (it->get() != state.kept) {
                state.active = it->get();
                break;
            }
}

/// Takes down every scene but the kept one, for a single load.
void ClearScenes() {
    auto& state = State();
    // Gathered first, since RemoveScene erases from the list that would otherwise be walked. With
    // A, the kept scene and B loaded, this holds A and B.
    std::vector<Scene*> old;
    for (const auto& scene : state.loaded)
        if (scene.get() != state.kept) old.push_back(scene.get());
    for (Scene* scene : old) {
        DestroyRoots(*scene);
        RemoveScene(scene);
    }
}

void Commit(SceneLoadState& load) {
    // Whatever came while the new scene was built goes as well.
    if (load.mode == LoadMode::SINGLE) ClearScenes();
    // Create also makes the scene active, so a creation hook that instantiates without a parent
    // puts its copy here and not in an older scene.
    Scene& scene = Scenes::Create(load.name);
    // A separate list of pointers, because hooks may add or remove roots of the scene while the
    // loops below run.
    std::vector<Node*> roots;
    for (auto& root : load.roots) {
        roots.push_back(root.get());
        detail::SceneAccess::AddRootRaw(scene, std::move(root));
    }
    load.roots.clear();
    // Roots were attached without a scene; now the whole scene exists, the hooks run across it.
    for (Node* root : roots) detail::SceneAccess::SetScene(*root, &scene);
    // Every root gets its creation hooks before any is refreshed, so enabling starts only when the
    // whole scene has been created. A hook may destroy a later root, hence the check.
    for (Node* root : roots) {
        if (root->IsDestroyed()) continue;
        detail::SceneAccess::RunCreate(*root);
    }
    for (Node* root : roots)
        if (!root->IsDestroyed()) detail::SceneAccess::RefreshSubtree(*root);
}

} // namespace

Scene::Scene(std::string name) : name(std::move(name)) {}

// A scene that goes while its nodes live takes them down as unloading does, hooks and all: whatever they listed
// themselves in (the interface's draw order, the event systems, the layout) lets go of them before they are freed.
Scene::~Scene() {
    DestroyRoots(*this);
}

Node& Scene::AddRoot(std::string nodeName) {
    auto root = std::make_unique<Node>(std::move(nodeName));
    Node& node = *root;
    roots.push_back(std::move(root));
    detail::SceneAccess::SetScene(node, this);
    return node;
}

// An empty handle counts as done, and so does a failed load: ask Failed to tell failure from
// success.
bool SceneLoad::IsDone() const {
    return !state || state->stage == SceneLoadState::Stage::DONE;
}
// Fixed values for each stage, not a measure of work. An ADDITIVE load goes 0, 0.5, 1, as it never
// rests at CLEARED; a failed one reports 1.
float SceneLoad::Progress() const {
    if (!state) return 1.0f;
    switch (state->stage) {
        case SceneLoadState::Stage::REQUESTED: return 0.0f;
        case SceneLoadState::Stage::CLEARED: return 0.25f;
        case SceneLoadState::Stage::BUILT: return 0.5f;
        case SceneLoadState::Stage::DONE: break;
    }
    return 1.0f;
}
bool SceneLoad::Failed() const {
    return state && state->failed;
}

SceneLoad Scenes::Load(std::string name, LoadMode mode) {
    SceneLoad load;
    load.state = std::make_shared<SceneLoadState>();
    load.state->name = std::move(name);
    load.state->mode = mode;
    State().loads.push_back(load.state);
    return load;
}

void Scenes::AdvanceLoads() {
    auto& loads = State().loads;
    if (loads.empty()) return;
    // A load's hooks may start other loads; those wait for the next frame.
    const auto current = std::exchange(loads, {});
    using Stage = SceneLoadState::Stage;
    for (const auto& load : current) {
        switch (load->stage) {
            case Stage::REQUESTED:
                // Read before anything is torn down, so that a failed read leaves the present
                // scenes untouched.
                load->file = Content::ReadScene(load->name);
                if (!load->file) {
                    load->failed = true;
                    load->stage = Stage::DONE;
                    continue;
                }
                // The scene that goes is freed at the end of this frame, before the new one is built: the two
                // are never held at once.
                if (load->mode == LoadMode::SINGLE) {
                    ClearScenes();
                    load->stage = Stage::CLEARED;
                    loads.push_back(load);
                    continue;
                }
                // Only an ADDITIVE load gets here; it has nothing to clear and builds at once.
                [[fallthrough]];
            case Stage::CLEARED:
                if (load->mode == LoadMode::SINGLE) {
                    for (auto* hook : State().emptiedHooks) hook();
                    ReturnFreeMemory();
                }
                load->roots = Content::BuildScene(*load->file);
                // The handle may outlive the load, and would keep the parsed file in memory with
                // it.
                load->file.reset();
                load->stage = Stage::BUILT;
                loads.push_back(load);
                break;
            case Stage::BUILT:
                // The stage is still BUILT while the hooks run, so IsDone answers false inside
                // them.
                Commit(*load);
                load->stage = Stage::DONE;
                break;
            case Stage::DONE: break;
        }
    }
}

void Scenes::OnEmptied(void (*hook)()) {
    auto& hooks = State().emptiedHooks;
    if (std::ranges::find(hooks, hook) == hooks.end()) hooks.push_back(hook);
}

// Names are not checked for duplicates: a second call with the same name makes a second scene. The
// reference outlasts growth of the list, as each scene is allocated on its own.
Scene& Scenes::Create(std::string name) {
    auto& state = State();
    state.loaded.push_back(std::make_unique<Scene>(std::move(name)));
    state.active = state.loaded.back().get();
    return *state.active;
}

Scene* Scenes::Active() {
    return State().active;
}

const std::vector<std::unique_ptr<Scene>>& Scenes::Loaded() {
    return State().loaded;
}

void Scenes::KeepAcrossLoads(Node& node) {
    auto& state = State();
    Node& root = *node.Root();
    // The root of a tree that is not live has no scene, and so no list of roots to be moved out
    // of.
    if (!root.GetScene()) {
        LogError("'{}' belongs to a template and cannot be kept across loads", root.Name());
        return;
    }
    if (root.GetScene() == state.kept) return;
    if (!state.kept) {
        // Create makes the new scene active; the former one is put back so that later roots do not
        // land among the kept nodes.
        Scene* active = state.active;
        state.kept = &Create(std::string(KEPT_SCENE));
        state.active = active;
    }
    Scene* from = root.GetScene();
    auto& roots = from->roots;
    const auto found = std::find_if(roots.begin(), roots.end(), [&root](auto& r) { return r.get() == &root; });
    // Ownership moves before the emptied slot is erased, so the node itself survives. No hooks run
    // for the move.
    state.kept->roots.push_back(std::move(*found));
    roots.erase(found);
    detail::SceneAccess::SetScene(root, state.kept);
}

void Scenes::UnloadAll() {
    auto& state = State();
    while (!state.loaded.empty()) {
        Scene* scene = state.loaded.back().get();
        DestroyRoots(*scene);
        RemoveScene(scene);
    }
    // Queued loads are dropped too. A handle to one of them stays at the stage it had reached.
    state.loads.clear();
}

Node* Scenes::Instantiate(const Node& original, Node* parent, bool keepWorldPlacement) {
    if (original.IsDestroyed()) {
        LogError("'{}' was destroyed and cannot be copied", original.Name());
        return nullptr;
    }
    if (parent && parent->IsDestroyed()) {
        LogError("A copy of '{}' cannot go under a destroyed node", original.Name());
        return nullptr;
    }
    auto copy = detail::CopyTree(original);
    if (keepWorldPlacement) {
        // The local matrix is the inverse of the parent's world matrix times the original's. With
        // unrotated, unscaled nodes, a parent at x = 10 and an original at x = 12 give the copy a
        // local x of 2.
        const glm::mat4 world = original.LocalToWorld();
        detail::SceneAccess::ApplyLocalMatrix(*copy, parent ? glm::inverse(parent->LocalToWorld()) * world : world);
    }
    // The active scene is looked up, or made, only when there is no parent.
    return &detail::SceneAccess::AttachNew(std::move(copy), parent, parent ? parent->GetScene() : &ActiveOrNew());
}

Node* Scenes::InstantiateTemplate(std::string_view templateName, Node* parent) {
    const Node* prototype = Template(templateName);
    if (!prototype) {
        LogError("There is no template '{}'", templateName);
        return nullptr;
    }
    return Instantiate(*prototype, parent);
}

const Node* Scenes::Template(std::string_view templateName) {
    return Content::Template(templateName);
}

std::vector<Node*> Scenes::FindWithTag(std::string_view tag) {
    std::vector<Node*> found;
    auto walk = [&found, tag](auto& self, Node& node) -> void {
        // An inactive node hides its whole subtree, so the walk stops here.
        if (!node.ActiveInHierarchy()) return;
        if (node.Tag() == tag) found.push_back(&node);
        for (const auto& child : node.Children()) self(self, *child);
    };
    for (const auto& scene : Loaded())
        for (const auto& root : scene->Roots()) walk(walk, *root);
    return found;
}

// For "Root/Child/Leaf" the root must be named "Root", and "Child/Leaf" is looked up below it.
// Where several roots share the name, the search goes on past those whose match is absent or
// inactive.
Node* Scenes::Find(std::string_view path) {
    const auto slash = path.find('/');
    const auto first = path.substr(0, slash);
    for (const auto& scene : Loaded())
        for (const auto& root : scene->Roots()) {
            if (root->Name() != first) continue;
            Node* node = slash == std::string_view::npos ? root.get() : root->FindChild(path.substr(slash + 1));
            if (node && node->ActiveInHierarchy()) return node;
        }
    return nullptr;
}

} // namespace engine
