/*
 * Advances the joined Animated objects once a frame and calls component operations by name.
 * JoinAnimation puts an object into one of two lists, and Step, run as the engine's animation
 * phase, goes through `entries` and then `after`. Leaving only blanks a slot, so indexes hold
 * while a pass runs; the gaps are closed once both lists are done.
 */
#include "engine/animation/Animated.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace engine::detail {
namespace {

class AnimationPhase {
public:
    static AnimationPhase& Get() {
        static AnimationPhase phase;
        return phase;
    }

    // Attach goes first because it may clear the lists, which would drop an entry just added. The
    // size after the push is the new index plus 1, so 0 stays free to mean not joined.
    std::uint32_t Join(const Component& component, Animated& animated) {
        Attach();
        auto& list = animated.animationAfterPoses ? after : entries;
        list.push_back({component.Id(), &animated});
        return static_cast<std::uint32_t>(list.size());
    }

    void Leave(const Animated& animated) {
        auto& list = animated.animationAfterPoses ? after : entries;
        const std::uint32_t entry = animated.animationEntry;
        if (entry == 0 || entry > list.size()) return;
        // Blanked, not erased: erasing would shift later entries under a running Step and make
        // their stored numbers wrong.
        list[entry - 1] = {};
        ++holes;
    }

private:
    struct Entry {
        ObjectId id;
        Animated* animated = nullptr;
    };

    // Joins the frame loop of the engine that exists now, and again for every later engine.
    void Attach() {
        // Entries kept for an earlier engine are dropped when the serial differs; with the same
        // serial a second handler would advance everything twice a frame.
        if (!Engine::Exists() || joined == Engine::Get().Serial()) return;
        entries.clear();
        after.clear();
        holes = 0;
        joined = Engine::Get().Serial();
        Engine::Get().AddPhaseHandler(Phase::ANIMATION, [] { Get().Step(); });
    }

    void Step() {
        const float deltaTime = Time::DeltaTime();
        for (auto* list : {&entries, &after}) {
            // Counted as the list's pass starts, so what joins this list during it waits for the
            // next frame.
            const std::size_t count = list->size();
            for (std::size_t i = 0; i < count; ++i) {
                // A copy, since Animate may join another object and the push can move the vector's
                // storage.
                const Entry entry = (*list)[i];
                if (entry.animated && Object::Find(entry.id)) entry.animated->Animate(deltaTime);
            }
        }
        if (holes > 0) {
            Compact(entries);
            Compact(after);
            holes = 0;
        }
    }

    static void Compact(std::vector<Entry>& list);

    std::vector<Entry> entries;
    std::vector<Entry> after; // run once every pose is made
    std::size_t holes = 0;
    std::uint64_t joined = 0; // the serial of the engine whose frames advance the animations
};

} // namespace

void Animated::JoinAnimation(const Component& self, bool afterPoses) {
    if (animationEntry != 0) return;
    // Set before Join, which picks the list by it; Leave later reads it to find the same list.
    animationAfterPoses = afterPoses;
    animationEntry = AnimationPhase::Get().Join(self, *this);
}

void Animated::LeaveAnimation() {
    AnimationPhase::Get().Leave(*this);
    animationEntry = 0;
}

namespace {

// Closes gaps in place and keeps the order: from A, blank, C the entry C moves to index 1 and its
// number goes from 3 to 2.
void AnimationPhase::Compact(std::vector<Entry>& list) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].animated) continue;
        list[kept] = list[i];
        // The entry's owner keeps its place in the list to leave it later.
        list[kept].animated->animationEntry = static_cast<std::uint32_t>(kept + 1);
        ++kept;
    }
    list.resize(kept);
}

} // namespace

bool CallOperation(Node& node, std::string_view function, const Argument& argument) {
    const Ref<Node> alive(node);
    bool found = false;
    // By index: a call may add components, which moves the list.
    for (std::size_t i = 0; alive && i < node.Components().size(); ++i) {
        Component* component = node.Components()[i].get();
        if (component->IsDestroyed() || !component->Type()) continue;
        const OperationInfo* operation = component->Type()->FindOperation(function);
        if (!operation) continue;
        // Set before the call, so an operation that refuses its argument or throws still counts as
        // found.
        found = true;
        try {
            if (!operation->call(component->Type()->Self(*component), argument))
                LogWarning("{}.{} on '{}' cannot take the argument it was given", component->Type()->Name(), function,
                           node.Name());
        } catch (const std::exception& error) {
            LogError("{}.{} on '{}' failed: {}", component->Type()->Name(), function, node.Name(), error.what());
        }
    }
    return found;
}

} // namespace engine::detail
