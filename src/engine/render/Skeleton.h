// The joints of a character, which its skinned meshes share.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

/// Sits on the node that holds a skeleton's joints and names them, so that meshes made for the skeleton can be
/// bound to it (`SkinnedMeshRenderer::Bind`) and code can find a joint after the frame's pose, to turn a head or
/// carry the character by its root.
class Skeleton : public Component {
public:
    static void Describe(Description<Skeleton>& type);

    const std::vector<Ref<Node>>& Joints() const { return joints; }
    /// Adds a joint unless it is known already.
    void AddJoint(Node& joint);
    /// The joint of a name, or null.
    Node* Find(std::string_view name) const;
    /// The joint that all the others hang from (the first joint without a joint above it), or null.
    Node* RootJoint() const;

private:
    std::vector<Ref<Node>> joints;
};

} // namespace engine
