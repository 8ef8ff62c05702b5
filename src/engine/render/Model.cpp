/*
 * Fetches models through the asset registry, looks up their parts by name and builds scene nodes
 * from them. Instantiate works in three passes: it makes the tree, then adds renderers, then
 * gathers each skin's joints under a skeleton and binds the renderers to it. The order matters,
 * because a joint may sit anywhere in the tree and must exist before it can be bound. Meshes,
 * skins and materials are shared with the model, not copied.
 */
#include "engine/render/Model.h"

#include <algorithm>

#include "engine/animation/Clip.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Skeleton.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/system/Resources.h"

namespace engine {
namespace {

// Runs while the program's globals are initialised; the comma expression is there just to give the
// call a value to store.
[[maybe_unused]] const bool loaderRegistered = (Model::RegisterLoader(), true);

std::shared_ptr<Model> Read(std::string_view path, bool reportMissing) {
    if (!resources::IsSafePath(path)) {
        LogError("$Graphics# '{}' is not a model path", path);
        return nullptr;
    }
    auto bytes = resources::Read(path, true);
    if (!bytes) {
        if (reportMissing) LogError("$Graphics# no model {}", path);
        return nullptr;
    }
    return Model::Take(std::move(*bytes), path);
}

} // namespace

void Model::RegisterLoader() {
    Assets::Register<Model>([](const std::string& path) { return Read(path, false); });
}

std::shared_ptr<Model> Model::Load(std::string_view path, bool reportMissing) {
    // Covers a registry that has no loader for models, as after a reset.
    if (!Assets::HasLoader<Model>()) RegisterLoader();
    auto model = Assets::Load<Model>(path);
    // The registry says nothing of a missing file; a bad one it has logged already.
    if (!model && reportMissing && resources::IsSafePath(path) && !resources::Exists(path))
        LogError("$Graphics# no model {}", path);
    return model;
}

std::shared_ptr<Clip> Model::FindClip(std::string_view name) const {
    for (const auto& clip : clips)
        if (clip->Name() == name) return clip;
    return nullptr;
}

const ModelNode* Model::Find(std::string_view name) const {
    for (const auto& node : nodes)
        if (node.name == name) return &node;
    return nullptr;
}

std::vector<Node*> Model::Instantiate(Node& parent) const {
    // Indexed like `nodes`; an entry stays null when no root leads to that node, and the later
    // passes skip it.
    std::vector<Node*> made(nodes.size(), nullptr);
    std::vector<Node*> tops;
    // Parents come before their children: walk down from each root.
    std::vector<std::pair<int, Node*>> pending;
    for (const int root : roots) pending.emplace_back(root, &parent);
    while (!pending.empty()) {
        const auto [index, under] = pending.back();
        pending.pop_back();
        const ModelNode& source = nodes[static_cast<std::size_t>(index)];
        Node& node = under->AddChild(source.name);
        node.SetLayer(parent.Layer());
        node.SetLocalPosition(source.position);
        node.SetLocalRotation(source.rotation);
        node.SetLocalScale(source.scale);
        made[static_cast<std::size_t>(index)] = &node;
        // Nodes placed straight under `parent` are those made for the roots.
        if (under == &parent) tops.push_back(&node);
        // Reversed, so that children are made in the file's order.
        for (auto child = source.children.rbegin(); child != source.children.rend(); ++child)
            pending.emplace_back(*child, &node);
    }

    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& source = nodes[i];
        Node* node = made[i];
        if (!node || source.mesh < 0) continue;
        const std::shared_ptr<Skin> skin = source.skin >= 0 ? skins[static_cast<std::size_t>(source.skin)] : nullptr;
        for (const auto& part : meshes[static_cast<std::size_t>(source.mesh)].parts) {
            // A skin on the node is not enough: a part whose mesh has no joints is drawn as a
            // plain mesh.
            if (skin && part.mesh->IsSkinned()) {
                auto& renderer = node->AddComponent<SkinnedMeshRenderer>();
                renderer.SetMesh(part.mesh);
                renderer.SetMaterial(part.material);
                renderer.SetSkin(skin);
            } else {
                auto& renderer = node->AddComponent<MeshRenderer>();
                renderer.SetMesh(part.mesh);
                renderer.SetMaterial(part.material);
            }
        }
    }

    // Each skin's joints are named by a skeleton on the node that holds them all, which its meshes bind to.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& source = nodes[i];
        if (!made[i] || source.skin < 0 || source.mesh < 0) continue;
        std::vector<Node*> joints;
        for (const int joint : skinJoints[static_cast<std::size_t>(source.skin)])
            if (Node* node = made[static_cast<std::size_t>(joint)]) joints.push_back(node);
        // A joint outside the file's scene was never made: the skin cannot be worn here.
        if (joints.size() != skinJoints[static_cast<std::size_t>(source.skin)].size()) {
            LogError("$Graphics# {}: the joints of node '{}' lie outside the model's scene", file, source.name);
            continue;
        }
        // Climbs from the first joint's parent until every joint lies below. With joints A/B and
        // A/C it starts at A, which holds both; with A/B and D under a common node N it moves from
        // A up to N. It goes no higher than `parent`, under which every made node lies.
        Node* holder = joints.front()->Parent();
        const auto holds = [](const Node* above, const Node* joint) { return joint->IsChildOf(*above); };
        while (holder && holder != &parent &&
               !std::all_of(joints.begin(), joints.end(), [&](const Node* joint) { return holds(holder, joint); }))
            holder = holder->Parent();
        if (!holder) holder = &parent;
        // An existing skeleton is reused, so skins whose joints share a holder share one skeleton.
        auto* skeleton = holder->GetComponent<Skeleton>();
        if (!skeleton) skeleton = &holder->AddComponent<Skeleton>();
        for (Node* joint : joints) skeleton->AddJoint(*joint);
        // A mesh of several parts has a renderer for each, so all of the node's skinned renderers
        // are bound.
        for (const auto& component : made[i]->Components())
            if (auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(component.get())) renderer->Bind(*skeleton);
    }
    return tops;
}

} // namespace engine
