/*
 * Turns the marked nodes of the models below a root into slots and trigger areas. A first pass
 * reads each model's own node list, finds the matching scene nodes and gathers both kinds; a
 * second pass joins areas to slots by id and gives the areas their triggers. The passes are
 * separate because an area may be listed before its slot, or in another model.
 */
#include "world/map/ModelMarkers.h"

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/scene/Node.h"
#include "world/map/Slot.h"
#include "world/map/WorldTrigger.h"

namespace brindlemoor {
namespace {

constexpr std::string_view SLOT_PREFIX = "slot_";
constexpr std::string_view AREA_PREFIX = "area_";
constexpr std::string_view DEFAULT_AREA = "default";

// Depth first, without testing the starting node itself. If a name occurs twice below one
// instance, the first one met is returned both times.
engine::Node* FindBelow(engine::Node& node, std::string_view name) {
    for (const auto& child : node.Children()) {
        if (child->Name() == name) return child.get();
        if (engine::Node* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

/// The ground face of a unit cube under the node's transform, in world space, going round.
std::vector<glm::vec3> GroundFace(const engine::Node& node) {
    // The corners follow one another round the edge, as a polygon needs. An unturned marker at the
    // origin with scale 4, 1, 6 gives x of -2 and 2, z of -3 and 3, all at y -0.5.
    return {node.TransformPoint({-0.5f, -0.5f, -0.5f}), node.TransformPoint({0.5f, -0.5f, -0.5f}),
            node.TransformPoint({0.5f, -0.5f, 0.5f}), node.TransformPoint({-0.5f, -0.5f, 0.5f})};
}

} // namespace

void ModelMarkers::Apply(engine::Node& root) {
    std::vector<engine::ModelInstance*> instances;
    root.GetComponentsInChildren(instances, true);
    std::vector<std::pair<std::string, engine::Node*>> areas;
    std::vector<Slot*> slots;
    for (engine::ModelInstance* instance : instances) {
        const auto& model = instance->GetModel();
        if (!model) continue;
        for (const engine::ModelNode& marked : model->Nodes()) {
            const std::string_view name = marked.name;
            const bool isSlot = name.starts_with(SLOT_PREFIX);
            if (!isSlot && !name.starts_with(AREA_PREFIX)) continue;
            engine::Node* node = FindBelow(instance->GetNode(), name);
            if (!node) continue;
            // The id is what follows the prefix: both "slot_well" and "area_well" give "well",
            // which is how the two are matched later.
            const std::string id(name.substr(isSlot ? SLOT_PREFIX.size() : AREA_PREFIX.size()));
            if (!isSlot) {
                areas.emplace_back(id, node);
                continue;
            }
            // A slot that is there already keeps its id and camera distance, but is still gathered
            // so that areas can join it.
            Slot* slot = node->GetComponent<Slot>();
            if (!slot) {
                slot = &node->AddComponent<Slot>();
                slot->id = id;
                // Parsing without exceptions turns malformed extras into a value that is no
                // object, so the camera distance then stays 0.
                const auto extras = nlohmann::json::parse(marked.extras.empty() ? "{}" : marked.extras, nullptr, false);
                if (extras.is_object() && extras.contains("cameraPathPoint") && extras["cameraPathPoint"].is_number())
                    slot->cameraPathPoint = extras["cameraPathPoint"].get<float>();
            }
            slots.push_back(slot);
        }
    }
    for (const auto& [id, node] : areas) {
        for (Slot* slot : slots) {
            if (slot->id != id) continue;
            bool known = false;
            // One default area per slot: a second area of the same id, or another run over the
            // same scene, adds no further polygon.
            for (const Area& area : slot->Areas) known = known || area.name == DEFAULT_AREA;
            if (!known) slot->Areas.push_back({std::string(DEFAULT_AREA), GroundFace(*node)});
        }
        // This must follow the polygon above, which is measured with the marker's scale still on
        // the node. An area without a slot becomes a trigger all the same.
        if (!node->GetComponent<WorldTrigger>()) {
            // The marker's scale is the area's size: it goes into the box, so that the pin hung under the
            // trigger keeps its own size instead of being stretched to the area's.
            auto& box = node->AddComponent<engine::BoxCollider>();
            box.SetSize(node->LocalScale());
            node->SetLocalScale(glm::vec3{1});
            box.SetTrigger(true);
            node->AddComponent<WorldTrigger>().id = id;
        }
    }
}

} // namespace brindlemoor
