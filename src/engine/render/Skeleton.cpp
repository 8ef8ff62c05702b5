/*
 * Keeps a list of joint nodes without repeats and answers lookups by walking it in the order
 * added, skipping references whose node is gone.
 */
#include "engine/render/Skeleton.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void Skeleton::Describe(Description<Skeleton>& type) {
    type.Field("joints", &Skeleton::joints);
}
ENGINE_REGISTER(Skeleton);

void Skeleton::AddJoint(Node& joint) {
    if (std::find(joints.begin(), joints.end(), Ref<Node>(joint)) == joints.end()) joints.emplace_back(joint);
}

Node* Skeleton::Find(std::string_view name) const {
    for (const auto& joint : joints)
        if (Node* node = joint.Get(); node && node->Name() == name) return node;
    return nullptr;
}

Node* Skeleton::RootJoint() const {
    for (const auto& joint : joints) {
        Node* node = joint.Get();
        if (!node) continue;
        bool below = false;
        // The climb passes through nodes that aren't joints, so a joint parented to a plain node
        // under another joint still counts as below it.
        for (const Node* above = node->Parent(); above && !below; above = above->Parent())
            below = std::any_of(joints.begin(), joints.end(),
                                [above](const Ref<Node>& other) { return other.Get() == above; });
        if (!below) return node;
    }
    return nullptr;
}

} // namespace engine
