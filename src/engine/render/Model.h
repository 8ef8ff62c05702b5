// Models: node trees of meshes, skins and clips read from glTF 2.0 files, made into scene nodes on demand.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Clip;
class Material;
class Mesh;
class Node;
struct Skin;

/// One node of a model's tree, in the engine's space.
struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    /// Indices into the model's meshes and skins, or -1.
    int mesh = -1;
    int skin = -1;
    /// The node's extras as JSON text, as the file holds them (not converted: they are written in the engine's
    /// space), or empty.
    std::string extras;
};

/// A mesh of a model: one engine mesh for each part drawn with its own material.
struct ModelMesh {
    struct Part {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
    };
    std::string name;
    std::vector<Part> parts;
};

/// A model as read from a file. Shared by every instance: instances hold its meshes, skins and materials, never
/// copies of them.
///
/// The file's space is right-handed, the engine's left-handed with +z forward: every point, direction and rotation
/// comes in with z negated ((x, y, z) is read as (x, y, -z), a rotation (x, y, z, w) as (-x, -y, z, w)) and every
/// triangle with its corners in reverse order, so that its front stays its front. Vertex colours come in as the
/// file holds them, in linear light, and are kept as sRGB bytes as every engine colour is.
class Model {
public:
    /// The model at a resource path ("models/canyon/camp.glb"), read on first use and shared; null when the file
    /// is missing (logged only with `reportMissing`) or bad (logged with the file and the reason).
    static std::shared_ptr<Model> Load(std::string_view path, bool reportMissing = true);
    /// A model from the bytes of a binary (.glb) or text (.gltf) file; `file` names it in log lines. Everything
    /// must be inside the file: a model never reads other files. Null, logged, when the file is bad.
    static std::shared_ptr<Model> Parse(std::span<const std::byte> bytes, std::string_view file);
    /// As `Parse`, letting go of the file's bytes once they are read, before the meshes are made from them.
    static std::shared_ptr<Model> Take(std::vector<std::byte> bytes, std::string_view file);
    /// Lets content fields of type `std::shared_ptr<Model>` load models; done at start, again after an
    /// `Assets::Reset`.
    static void RegisterLoader();

    const std::string& File() const { return file; }
    const std::vector<ModelNode>& Nodes() const { return nodes; }
    /// The nodes at the top of the file's scene.
    const std::vector<int>& Roots() const { return roots; }
    const std::vector<ModelMesh>& Meshes() const { return meshes; }
    const std::vector<std::shared_ptr<Skin>>& Skins() const { return skins; }
    /// The file's animations. Their tracks start at the node that the model is made under: a clip player there
    /// plays them.
    const std::vector<std::shared_ptr<Clip>>& Clips() const { return clips; }
    std::shared_ptr<Clip> FindClip(std::string_view name) const;
    /// The first node of a name, or null.
    const ModelNode* Find(std::string_view name) const;

    /// Makes the tree under `parent`: a node for each of the file's, placed as in the file, with a mesh renderer
    /// for each part of its mesh (a skinned one, bound to the joints made here, where the node has a skin) and a
    /// `Skeleton` on the node that holds each skin's joints. Gives the nodes made for the roots.
    std::vector<Node*> Instantiate(Node& parent) const;

private:
    /// The model in a file's bytes; `read` is called once the file's own reader is done with them.
    static std::shared_ptr<Model> ReadBytes(std::span<const std::byte> bytes, std::string_view file,
                                            const std::function<void()>& read);
    friend class GltfReader;
    std::string file;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelMesh> meshes;
    std::vector<std::shared_ptr<Skin>> skins;
    std::vector<std::vector<int>> skinJoints; // the nodes of each skin's joints
    std::vector<std::shared_ptr<Clip>> clips;
};

} // namespace engine
