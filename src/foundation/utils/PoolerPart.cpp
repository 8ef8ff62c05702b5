/*
 * Turns definitions into keyed pools and moves objects between idle and in use. A spawn takes an
 * idle object or copies the template, then parents and enables it; a despawn puts it back or, when
 * the pool is full, destroys it. The idle flag, the queue and the ids in `spawned` have to agree.
 * Enabling and disabling run the object's own code, which may call back into this part, so ids and
 * keys are taken beforehand and looked up again afterwards.
 */
#include "foundation/utils/PoolerPart.h"

#include <typeinfo>

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"

namespace Harrowfen::Utils {
namespace {

constexpr std::string_view STAGING_NAME = "PoolStaging";
// How a failed copy names the pool in the log.
constexpr std::string_view POOL_TYPE_NAME = "Harrowfen.Utils.Pool";

// The part after the last slash: "ui/rows/Row" gives "Row", and a path without a slash comes back
// whole. The result is a view into `path` and must not outlive it.
std::string_view FileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Looks at the node's own components only, not at its children, so the poolable component has to
// sit on the root of a template.
IPoolable* FirstPoolable(const engine::Node& node) {
    for (const auto& component : node.Components())
        if (auto* poolable = dynamic_cast<IPoolable*>(component.get()); poolable && !component->IsDestroyed())
            return poolable;
    return nullptr;
}

// A cast across to the other base, since pools hold their objects as components. Null gives null.
engine::Component* AsComponent(IPoolable* item) {
    return dynamic_cast<engine::Component*>(item);
}

} // namespace

void PoolerPart::Describe(engine::Description<PoolerPart>& type) {
    type.Field("PoolDefinitions", &PoolerPart::PoolDefinitions);
}

ENGINE_REGISTER_AS(PoolerPart, "Harrowfen.Utils.PoolerPart");

void PoolerPart::OnCreate() {
    Pooler::RegisterPooler(*this);
    for (auto& definition : PoolDefinitions) {
        // A template object wins over a resource named in the same definition. If it carries no
        // poolable component, the definition makes no pool at all, even with a resource set.
        if (const engine::Node* object = definition.templateObject.Get()) {
            IPoolable* template_ = FirstPoolable(*object);
            if (!template_) continue;
            definition.template_ = AsComponent(template_);
            CreatePool(template_, definition.resource, definition.initialInstanceCount, definition.maxInstanceCount);
        } else {
            CreatePool(nullptr, definition.resource, definition.initialInstanceCount, definition.maxInstanceCount,
                       definition.warm);
        }
    }
}

void PoolerPart::OnDestroy() {
    Pooler::UnregisterPooler(*this);
    // The idle objects are children of this node and go with it; objects that are out stay where they are.
    pools.clear();
}

bool PoolerPart::HasPoolKey(std::string_view key) const {
    return pools.contains(key);
}

bool PoolerPart::CreatePool(IPoolable* template_, std::string_view resource, std::int32_t startCount,
                            std::int32_t mostIdle, bool warm) {
    std::string key;
    if (template_)
        key = template_->Name();
    else if (!resource.empty())
        key = FileName(resource);
    else
        return false;
    // Resources in different folders share a key when their file names match: after "a/Row", a
    // pool for "b/Row" is refused.
    if (HasPoolKey(key)) return false;

    Pool pool;
    pool.key = key;
    pool.maxCount = mostIdle;
    pool.template_ = AsComponent(template_);
    pool.resource = resource;
    pool.loadsTemplate = template_ == nullptr;
    pool.warm = warm && pool.loadsTemplate;
    // References into a std::map survive later insertions, so `added` stays good while copies are
    // made, as long as this pool is not erased.
    Pool& added = pools.emplace(key, std::move(pool)).first->second;

    if (template_)
        for (std::int32_t i = 0; i < startCount; ++i) {
            IPoolable* item = CreatePoolableObject(added);
            if (!item) break;
            added.queue.emplace_back(AsComponent(item));
        }
    return true;
}

IPoolable* PoolerPart::LoadTemplate(Pool& pool) {
    // Cleared before anything can fail; otherwise a resource that cannot be loaded would keep
    // `WarmNext` returning true for ever.
    pool.warm = false;
    if (IPoolable* known = pool.Template()) return known;
    const engine::Node* loaded = engine::Scenes::Template(FileName(pool.resource));
    if (!loaded) {
        engine::LogWarning("Cannot load poolable object from resources: {}", pool.resource);
        return nullptr;
    }
    engine::LogInfo("{}", pool.resource);
    IPoolable* template_ = FirstPoolable(*loaded);
    if (!template_) {
        engine::LogWarning("Object is not poolable object: {}", pool.resource);
        return nullptr;
    }
    pool.template_ = AsComponent(template_);
    return template_;
}

bool PoolerPart::WarmNext() {
    for (auto& [key, pool] : pools)
        if (pool.warm) {
            LoadTemplate(pool);
            // True means that a load was tried, not that it succeeded.
            return true;
        }
    return false;
}

// The copy is marked idle but not queued; that is left to the caller. `CreatePool` queues it,
// while `SpawnItem` hands it straight out.
IPoolable* PoolerPart::CreatePoolableObject(Pool& pool) {
    if (!LoadTemplate(pool)) return nullptr;

    const std::string key = pool.key;
    engine::Node* copy = engine::Scenes::Instantiate(pool.Template()->SceneObject(), &Staging());
    IPoolable* item = copy ? FirstPoolable(*copy) : nullptr;
    if (!item) {
        // Without this the unusable copy would stay behind under the staging node.
        if (copy) copy->Destroy();
        engine::LogWarning("Cannot instantiate object from pool: {}", POOL_TYPE_NAME);
        return nullptr;
    }
    item->SetIsPooled(true);
    item->SetPoolKey(key);
    // Switched off itself before it leaves the inactive staging node; under an active parent it
    // would otherwise be enabled here instead of at its spawn.
    copy->SetActive(false);
    copy->SetParent(&GetNode(), false);
    return item;
}

IPoolable* PoolerPart::SpawnItem(std::string_view key, engine::Node* parent, bool (*accepts)(IPoolable&)) {
    const auto found = pools.find(key);
    if (found == pools.end()) {
        engine::LogWarning("Pooler does not contain {}", key);
        return nullptr;
    }
    Pool& pool = found->second;
    IPoolable* item = pool.TakeOldest();
    if (!item) item = CreatePoolableObject(pool);
    if (!item) return nullptr;
    if (!accepts(*item)) {
        // Back to the front, where it came from, so a request for the wrong type does not change
        // which object is next. A copy made just now is kept this way too.
        pool.queue.emplace_front(AsComponent(item));
        throw std::bad_cast();
    }

    // Taken before activation, after which `item` may point to a destroyed object.
    const engine::ObjectId id = PoolableId(*item);
    item->SetIsPooled(false);
    pool.spawned.Add(id);
    engine::Node& node = item->SceneObject();
    node.SetParent(parent, false);
    node.SetLocalPosition(glm::vec3(0));
    node.SetLocalRotation(glm::quat(1, 0, 0, 0));
    node.SetLocalScale(glm::vec3(1));
    // An interface object takes its rectangle from its new parent's, as its anchors say.
    if (auto* rect = engine::RectTransform::Of(node)) rect->Refresh();
    // Last: the object's own enabling runs with its parent and placement in force, and may give it back.
    node.SetActive(true);
    // The id is checked first, because `item` may only be read once the object is known to exist.
    if (!FindPoolable(id) || item->IsPooled()) return nullptr;
    return item;
}

void PoolerPart::Despawn(IPoolable* item) {
    if (!item || IsGone(*item) || item->IsPooled()) return;
    const std::string key = item->PoolKey();
    const auto found = pools.find(key);
    if (found == pools.end()) return;
    Pool& pool = found->second;
    const engine::ObjectId id = PoolableId(*item);
    pool.spawned.Remove(id);

    // With a limit of 2 and two objects idle, a third is destroyed; with a limit of 0 every
    // returned object is.
    if (pool.IdleCount() >= pool.maxCount) {
        item->SceneObject().Destroy();
        if (pool.maxCount == 0 && pool.loadsTemplate && pool.template_) {
            // Nothing is kept between uses: the template goes too, and the next spawn reads it again.
            pool.template_.Reset();
            engine::Content::ForgetTemplate(FileName(pool.resource));
        }
        return;
    }
    // Pooled before its node is switched off, so that its own disabling cannot give it back twice; queued after,
    // so that nothing its disabling spawns can take it out again half put away.
    item->SetIsPooled(true);
    engine::Node& node = item->SceneObject();
    node.SetActive(false);
    node.SetParent(&GetNode(), false);
    // Disabling may have destroyed the object or this part. The pool is then searched for again by
    // key, since `DestroyPool` may have erased it and left `pool` dangling.
    if (!FindPoolable(id) || IsDestroyed()) return;
    if (const auto again = pools.find(key); again != pools.end()) again->second.queue.emplace_back(AsComponent(item));
}

void PoolerPart::DestroyPool(std::string_view key) {
    const auto found = pools.find(key);
    if (found == pools.end()) return;
    // The queue is moved out and the pool erased before any object is destroyed, so code run by
    // the destruction no longer finds the pool and cannot alter the list being walked.
    auto queue = std::move(found->second.queue);
    pools.erase(found);
    for (const auto& idle : queue)
        if (auto* item = dynamic_cast<IPoolable*>(idle.Get())) item->SceneObject().Destroy();
}

engine::Node& PoolerPart::Staging() {
    // Made on first use, and made again if the node has been destroyed, since the reference then
    // reads as null.
    if (engine::Node* node = staging.Get()) return *node;
    engine::Node& node = GetNode().AddChild(std::string(STAGING_NAME));
    node.SetActive(false);
    staging = &node;
    return node;
}

} // namespace Harrowfen::Utils
