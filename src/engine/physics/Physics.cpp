/*
 * Keeps one list of the colliders that are switched on and answers ray casts and layer queries
 * from it. `JoinPhysics` and `LeavePhysics` maintain the list, and its order, that of joining,
 * settles ties between hits. In the late update phase the same list is split into trigger volumes
 * and movers, their overlaps are compared with those of the pass before, and the differences are
 * told to listeners. Overlaps are remembered by object id and not by pointer, since a collider may
 * be gone by the time its event is told. Layer masks are also turned into text and back here.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

using Pair = std::pair<std::uint64_t, std::uint64_t>; // the trigger's id, the entering collider's

// The slot fills the upper half and the generation the lower: slot 3 of generation 2 becomes
// 0x00000003'00000002. The slot is widened first, because shifting a 32-bit value by 32 is
// undefined.
std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.slot) << 32) | id.generation;
}

ObjectId IdOf(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
}

// Null when nothing is found under the key, or when what is found is no collider. Look the key up
// again after a listener has run instead of keeping the pointer.
Collider* Live(std::uint64_t key) {
    return dynamic_cast<Collider*>(Object::Find(IdOf(key)));
}

// Tells the listeners on `self`'s node that `other` came or went. Either may be destroyed by a listener.
void Tell(std::uint64_t self, std::uint64_t other, bool enter) {
    Collider* collider = Live(self);
    if (!collider || !Live(other)) return;
    Node& node = collider->GetNode();
    const Ref<Node> alive(node);
    // Walked by index with the size read anew each round, because a listener may add or remove
    // components, which could invalidate iterators. `alive` is asked before `node` is touched
    // again.
    for (std::size_t i = 0; alive && i < node.Components().size(); ++i) {
        Component* component = node.Components()[i].get();
        auto* listener = dynamic_cast<TriggerListener*>(component);
        if (!listener || component->IsDestroyed()) continue;
        Collider* partner = Live(other);
        if (!partner) return;
        // A listener that throws a std::exception is logged, and the remaining ones still hear the
        // event.
        try {
            if (enter)
                listener->OnTriggerEnter(*partner);
            else
                listener->OnTriggerExit(*partner);
        } catch (const std::exception& error) {
            LogError("A trigger listener on '{}' failed: {}", node.Name(), error.what());
        }
    }
}

class PhysicsWorld {
public:
    static PhysicsWorld& Get() {
        static PhysicsWorld world;
        return world;
    }

    void Join(Collider& collider) {
        // Must come first: on meeting a new engine `Attach` empties the list, and would drop a
        // collider added before it.
        Attach();
        if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
    }

    void Leave(Collider& collider) { std::erase(colliders, &collider); }

    const std::vector<Collider*>& All() const { return colliders; }

private:
    // Joins the frame loop of the engine that exists now, and again for every later engine (tests make many),
    // which the token tells.
    void Attach() {
        if (!joined.expired() || !Engine::Exists()) return;
        colliders.clear();
        contacts.clear();
        auto token = std::make_shared<int>(0);
        joined = token;
        // This handler does nothing but own the token. When the last copy of it goes, `joined`
        // expires and the next `Join` attaches again.
        Engine::Get().onPause.Add(this, std::function<void(bool)>([token](bool) {}));
        Engine::Get().AddPhaseHandler(Phase::LATE_UPDATE, [] { Get().Triggers(); });
    }

    void Triggers() {
        std::vector<Collider*> volumes;
        std::vector<Collider*> movers;
        for (Collider* collider : colliders) {
            if (collider->IsTrigger()) volumes.push_back(collider);
            // A trigger is never a mover, so two trigger volumes are not tested against each
            // other, whatever `entersTriggers` says.
            if (collider->EntersTriggers() && !collider->IsTrigger()) movers.push_back(collider);
        }
        std::set<Pair> now;
        std::vector<Pair> entered;
        for (Collider* mover : movers) {
            const Bounds moverBounds = mover->WorldBounds();
            const ColliderVolume moverVolume = mover->WorldVolume();
            for (Collider* volume : volumes) {
                if (&volume->GetNode() == &mover->GetNode()) continue;
                const Bounds box = volume->WorldBounds();
                // A cheap rejection before the exact test. The comparisons are strict, so boxes
                // that only touch, one ending at 2 where the other begins, still go on to
                // `Overlaps`.
                if (glm::any(glm::lessThan(moverBounds.max, box.min)) ||
                    glm::any(glm::greaterThan(moverBounds.min, box.max)))
                    continue;
                if (!volume->WorldVolume().Overlaps(moverVolume)) continue;
                const Pair pair{Key(volume->Id()), Key(mover->Id())};
                now.insert(pair);
                if (!previous.contains(pair)) entered.push_back(pair);
            }
        }
        // With A and B in `contacts` and B and C overlapping now, A is left, B is kept and C is
        // entered, and `contacts` becomes B, C.
        std::vector<Pair> left;
        for (const Pair& pair : contacts)
            if (!now.contains(pair)) left.push_back(pair);
        // The order of discovery, kept for the next pass, so that leaving is told in the order of entering.
        std::vector<Pair> kept;
        for (const Pair& pair : contacts)
            if (now.contains(pair)) kept.push_back(pair);
        kept.insert(kept.end(), entered.begin(), entered.end());
        contacts = std::move(kept);
        previous = std::move(now);

        // Listeners may switch colliders on and off or destroy them: the lists above are not read again.
        for (const auto& [volume, mover] : left) {
            // Exits are told before entries, and the volume's node hears before the mover's. A
            // collider switched off since the last pass is missing from `colliders`, so its pairs
            // turn up here.
            Tell(volume, mover, false);
            Tell(mover, volume, false);
        }
        for (const auto& [volume, mover] : entered) {
            Tell(volume, mover, true);
            Tell(mover, volume, true);
        }
    }

    std::vector<Collider*> colliders;
    std::vector<Pair> contacts;
    std::set<Pair> previous;
    std::weak_ptr<int> joined;
};

// A layer outside 0 to 31 has no bit, so its colliders do not count even under `ALL_LAYERS`.
bool Counts(const Collider& collider, std::uint32_t layerMask) {
    return (Physics::LayerBit(collider.GetNode().Layer()) & layerMask) != 0;
}

} // namespace

void detail::JoinPhysics(Collider& collider) {
    PhysicsWorld::Get().Join(collider);
}

void detail::LeavePhysics(Collider& collider) {
    PhysicsWorld::Get().Leave(collider);
}

namespace {

// Every hit within reach, or with `nearestOnly` the nearest alone, the reach shrinking to each hit found.
std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool nearestOnly) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(ray.direction);
    // Written as negations so that NaN is refused along with a zero direction or a negative
    // distance.
    if (!(length > 0) || !(maxDistance >= 0)) return hits;
    const Ray unit{ray.origin, ray.direction / length};
    const glm::vec3 inverse = 1.0f / unit.direction;
    float reach = maxDistance;
    for (Collider* collider : PhysicsWorld::Get().All()) {
        if (collider->IsTrigger() || !Counts(*collider, layerMask)) continue;
        // The box first: most colliders lie nowhere near the ray.
        const Bounds box = collider->WorldBounds();
        // The stretch of the ray inside the box, narrowed axis by axis. A box from 2 to 4 ahead of
        // the ray leaves 2 to 4; with a reach of 1 it leaves 2 to 1, a miss. Starting at 0 rejects
        // boxes behind the origin.
        float nearest = 0;
        float furthest = reach;
        bool misses = box.Empty();
        for (int axis = 0; axis < 3 && !misses; ++axis) {
            float a = (box.min[axis] - unit.origin[axis]) * inverse[axis];
            float b = (box.max[axis] - unit.origin[axis]) * inverse[axis];
            if (std::isnan(a) || std::isnan(b)) continue; // along a face
            if (a > b) std::swap(a, b);
            nearest = std::max(nearest, a);
            furthest = std::min(furthest, b);
            misses = nearest > furthest;
        }
        if (misses) continue;
        auto hit = collider->Raycast(unit, reach);
        if (!hit) continue;
        if (nearestOnly) {
            // On a tie the collider that joined first wins. The check for an empty list lets a
            // first hit at exactly `maxDistance` through.
            if (!hits.empty() && hit->distance >= reach) continue;
            reach = hit->distance;
            hits.assign(1, *hit);
        } else {
            // After those at the same distance: two colliders at one distance keep the order they were switched on in.
            const auto place =
                std::upper_bound(hits.begin(), hits.end(), hit->distance,
                                 [](float distance, const RaycastHit& other) { return distance < other.distance; });
            hits.insert(place, *hit);
        }
    }
    return hits;
}

} // namespace

namespace Physics {

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    return Cast(ray, maxDistance, layerMask, false);
}

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    auto hits = Cast(ray, maxDistance, layerMask, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// Returns a copy, so the caller may switch colliders on or off while walking it; the pointers do
// not keep the colliders alive.
std::vector<Collider*> Colliders(std::uint32_t layerMask) {
    std::vector<Collider*> found;
    for (Collider* collider : PhysicsWorld::Get().All())
        if (Counts(*collider, layerMask)) found.push_back(collider);
    return found;
}

} // namespace Physics
namespace Physics {

std::uint32_t MaskOf(std::string_view names) {
    std::uint32_t mask = 0;
    for (const std::string_view name : parse::Words(names)) {
        if (name == "Everything") {
            // Words only ever add bits: "Nothing" does not clear what came before it, and words
            // after "Everything" are still checked and logged if unknown.
            mask = ALL_LAYERS;
        } else if (name == "Nothing") {
            continue;
        } else if (const auto layer = Layers::Find(name); layer && *layer >= 0 && *layer < 32) {
            mask |= LayerBit(*layer);
        } else {
            LogError("$Physics# no layer '{}'", name);
        }
    }
    return mask;
}

std::string NamesOf(std::uint32_t mask) {
    if (mask == ALL_LAYERS) return "Everything";
    if (mask == 0) return "Nothing";
    std::string names;
    for (int layer = 0; layer < 32; ++layer) {
        if ((mask & LayerBit(layer)) == 0) continue;
        if (!names.empty()) names += ' ';
        const std::string_view name = Layers::Name(layer);
        // A layer without a name is written as its number, so that its bit is not lost from the
        // text.
        names += name.empty() ? std::to_string(layer) : std::string(name);
    }
    return names;
}

} // namespace Physics
} // namespace engine
