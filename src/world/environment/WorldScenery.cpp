/*
 * Finishes a terrain when its node is created, provided that the ModelInstance beside it has made
 * its nodes by then; otherwise nothing is done. The order matters: the places' models are put in
 * first, so that the paths in `flat` and `solid`, looked up afterwards, also cover what those
 * models brought. Water gets its layer and colliders while the places are filled, and MakeSolid
 * then works its way round the plants.
 */
#include "world/environment/WorldScenery.h"

#include <fmt/format.h>

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/scene/Node.h"

namespace brindlemoor {
namespace {

// Compared with a node's whole name, so a node named "Plants2" would count as solid.
constexpr std::string_view SOFT = "Plants";

// The search goes on below a match, so a match nested in another is found too; `node` itself is
// not tested.
void FindAll(engine::Node& node, std::string_view name, std::vector<engine::Node*>& out) {
    for (const auto& child : node.Children()) {
        if (child->Name() == name) out.push_back(child.get());
        FindAll(*child, name, out);
    }
}

bool HasBelow(const engine::Node& node, std::string_view name) {
    for (const auto& child : node.Children())
        if (child->Name() == name || HasBelow(*child, name)) return true;
    return false;
}

} // namespace

void WorldScenery::MakeSolid(engine::Node& part) {
    // Something that has a collider already, such as a pool of water reached on the way down, is
    // left as it is.
    if (part.Name() == SOFT || part.GetComponent<engine::MeshCollider>()) return;
    // Without plants anywhere below, one collider serves the whole part. With children "Rock" and
    // "Plants", the part is split up instead: "Rock" gets a collider of its own and "Plants" none.
    if (!HasBelow(part, SOFT)) {
        std::vector<engine::MeshRenderer*> renderers;
        part.GetComponentsInChildren(renderers, true);
        // A part with nothing to draw gets no collider.
        if (!renderers.empty()) part.AddComponent<engine::MeshCollider>().SetIncludeChildren(true);
        return;
    }
    // Round the plants, piece by piece: the part's own mesh, then each of its other children.
    if (part.GetComponent<engine::MeshRenderer>()) part.AddComponent<engine::MeshCollider>();
    for (const auto& child : part.Children()) MakeSolid(*child);
}

void WorldScenery::Describe(engine::Description<WorldScenery>& type) {
    type.Field("folder", &WorldScenery::folder);
    type.Field("prefix", &WorldScenery::prefix);
    type.Field("laterStates", &WorldScenery::laterStates);
    type.Field("solid", &WorldScenery::solid);
    type.Field("flat", &WorldScenery::flat);
    type.Field("water", &WorldScenery::water);
    type.Field("waterLayer", &WorldScenery::waterLayer);
}
ENGINE_REGISTER(WorldScenery);

void WorldScenery::OnCreate() {
    auto* terrain = GetNode().GetComponent<engine::ModelInstance>();
    engine::Node* made = terrain ? terrain->Made() : nullptr;
    if (!made) return;
    PlaceModels(*made);
    // Paths that the terrain does not have are skipped, here and for the solid parts.
    for (const std::string& path : flat)
        if (engine::Node* part = made->FindChild(path)) {
            std::vector<engine::MeshRenderer*> renderers;
            part->GetComponentsInChildren(renderers, true);
            for (engine::MeshRenderer* renderer : renderers) renderer->SetCastShadows(false);
        }
    for (const std::string& path : solid)
        if (engine::Node* part = made->FindChild(path)) MakeSolid(*part);
}

void WorldScenery::PlaceModels(engine::Node& made) {
    // The empties are gathered before any model is placed, since placing adds nodes: done in one
    // pass, the walk would wander into the new models and could fill empties inside them.
    std::vector<engine::Node*> empties;
    std::vector<engine::Node*> stack{&made};
    while (!stack.empty()) {
        engine::Node* node = stack.back();
        stack.pop_back();
        // An empty that has a model already is not filled a second time.
        if (node->Name().starts_with(prefix) && !node->GetComponent<engine::ModelInstance>()) empties.push_back(node);
        for (const auto& child : node->Children()) stack.push_back(child.get());
    }
    for (engine::Node* empty : empties) {
        // With the defaults, "place_mill" loads "models/canyon/mill.glb".
        const auto model = engine::Model::Load(fmt::format("{}/{}.glb", folder, empty->Name().substr(prefix.size())));
        // A place whose model cannot be loaded stays bare, and the others are still filled.
        if (!model) continue;
        empty->AddComponent<engine::ModelInstance>().SetModel(model);
        // These nodes are switched off rather than removed, so they can be shown later.
        for (const std::string& state : laterStates) {
            std::vector<engine::Node*> found;
            FindAll(*empty, state, found);
            for (engine::Node* node : found) node->SetActive(false);
        }
        std::vector<engine::Node*> pools;
        FindAll(*empty, water, pools);
        for (engine::Node* pool : pools) {
            pool->SetLayerRecursively(waterLayer);
            pool->AddComponent<engine::MeshCollider>().SetIncludeChildren(true);
        }
    }
}

} // namespace brindlemoor
