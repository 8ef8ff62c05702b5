/*
 * Duplicates a node tree in two passes. The first builds the nodes and bare components depth first
 * and records which copy stands for which original id; the second copies component fields, while
 * the same object acts as the visitor that redirects references through that record. A reference
 * to something outside the copied tree has no entry there and keeps naming its original target.
 */
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine::detail {
namespace {

// The slot fills the upper 32 bits, so slot 2 with generation 7 gives 0x0000000200000007, and a
// reused slot gets a new key.
std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.slot) << 32) | id.generation;
}

struct Copier final : RefVisitor {
    std::unordered_map<std::uint64_t, Object*> copies; // original's id to its copy
    std::vector<std::pair<Component*, Component*>> components;

    void Visit(ObjectId& id, const RefTarget& target) override {
        const auto found = copies.find(Key(id));
        if (found != copies.end() && target.fits(*found->second)) id = found->second->Id();
    }

    std::unique_ptr<Node> Structure(const Node& original) {
        auto copy = std::make_unique<Node>(original.Name());
        copy->SetTag(original.Tag());
        copy->SetLayer(original.Layer());
        copy->SetActive(original.ActiveSelf());
        copy->SetLocalPosition(original.LocalPosition());
        copy->SetLocalRotation(original.LocalRotation());
        copy->SetLocalScale(original.LocalScale());
        copies.emplace(Key(original.Id()), copy.get());
        for (const auto& component : original.Components()) {
            if (component->IsDestroyed()) continue;
            const TypeInfo* type = component->Type();
            auto made = type ? type->Create() : nullptr;
            // A component left out here gets no entry in the map, so references to it are not
            // redirected.
            if (!made) {
                LogError("'{}': a component of a type that is {} was left out of the copy", original.Name(),
                         type ? "abstract" : "not described");
                continue;
            }
            SceneAccess::Enabled(*made) = component->Enabled();
            copies.emplace(Key(component->Id()), made.get());
            components.emplace_back(component.get(), made.get());
            SceneAccess::AdoptRaw(*copy, std::move(made));
        }
        for (const auto& child : original.Children())
            if (!child->IsDestroyed()) SceneAccess::AddChildRaw(*copy, Structure(*child));
        return copy;
    }
};

} // namespace

std::unique_ptr<Node> CopyTree(const Node& original) {
    Copier copier;
    auto root = copier.Structure(original);
    // Fields after the whole structure exists, so that every reference inside finds its copy.
    for (auto& [from, to] : copier.components) {
        // Never null, because Structure pairs up only components whose type was found.
        const TypeInfo& type = *from->Type();
        CopyFields(type, type.Self(*to), type.Self(*from), copier);
    }
    return root;
}

} // namespace engine::detail
