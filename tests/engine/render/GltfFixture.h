// Small binary glTF files written by the tests themselves. Everything is given as the file holds it: right-handed,
// triangles counter-clockwise from their fronts, colours in linear light.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

namespace engine::test {

// Gathers a glTF document piece by piece: JSON entries go into `document`, raw numbers into
// `binary`, and Bytes() joins the two into one file. The adders that return an int give the index
// of the entry they pushed, which is how glTF entries refer to each other, so accessors, meshes
// and parents must be added before whatever names them. Nothing checks those references, which
// lets a test write a file that is wrong on purpose.
class GlbFixture {
public:
    using Json = nlohmann::json;

    /// An accessor over floats, `type` "SCALAR", "VEC2", "VEC3", "VEC4" or "MAT4".
    int Floats(const std::vector<float>& values, const std::string& type, bool bounds = false) {
        const int view = View(values.data(), values.size() * sizeof(float));
        Json accessor{{"bufferView", view}, {"componentType", 5126}, {"type", type}};
        const int width = Width(type);
        accessor["count"] = values.size() / static_cast<std::size_t>(width);
        if (bounds) {
            std::vector<float> low(static_cast<std::size_t>(width), INFINITY),
                high(static_cast<std::size_t>(width), -INFINITY);
            for (std::size_t i = 0; i < values.size(); ++i) {
                // The remainder picks the component: in a VEC3 list, value 4 is the y of the
                // second element. A NaN compares false both ways, so it leaves the bounds alone
                // and ends up only in the binary data.
                low[i % static_cast<std::size_t>(width)] =
                    std::min(low[i % static_cast<std::size_t>(width)], values[i]);
                high[i % static_cast<std::size_t>(width)] =
                    std::max(high[i % static_cast<std::size_t>(width)], values[i]);
            }
            // glTF requires bounds on positions and on animation times, so Mesh and Animation ask
            // for them.
            accessor["min"] = low;
            accessor["max"] = high;
        }
        document["accessors"].push_back(accessor);
        return static_cast<int>(document["accessors"].size() - 1);
    }
    int Floats(const std::vector<glm::vec3>& values, bool bounds = false) {
        std::vector<float> flat;
        for (const auto& v : values) flat.insert(flat.end(), {v.x, v.y, v.z});
        return Floats(flat, "VEC3", bounds);
    }
    int Floats(const std::vector<glm::vec4>& values) {
        std::vector<float> flat;
        for (const auto& v : values) flat.insert(flat.end(), {v.x, v.y, v.z, v.w});
        return Floats(flat, "VEC4");
    }
    int Matrices(const std::vector<glm::mat4>& values) {
        std::vector<float> flat;
        // glm keeps a matrix column by column, the order glTF expects, so the sixteen floats are
        // copied straight across.
        for (const auto& m : values) flat.insert(flat.end(), glm::value_ptr(m), glm::value_ptr(m) + 16);
        return Floats(flat, "MAT4");
    }
    /// Unsigned 16-bit integers, "SCALAR" indices or "VEC4" joints.
    int Shorts(const std::vector<std::uint16_t>& values, const std::string& type) {
        const int view = View(values.data(), values.size() * sizeof(std::uint16_t));
        document["accessors"].push_back({{"bufferView", view},
                                         {"componentType", 5123},
                                         {"type", type},
                                         {"count", values.size() / static_cast<std::size_t>(Width(type))}});
        return static_cast<int>(document["accessors"].size() - 1);
    }

    int Material(const std::string& name, glm::vec4 color = glm::vec4(1), bool blend = false, bool unlit = false) {
        Json material{{"name", name},
                      {"pbrMetallicRoughness", {{"baseColorFactor", {color.r, color.g, color.b, color.a}}}}};
        if (blend) material["alphaMode"] = "BLEND";
        if (unlit) material["extensions"] = {{"KHR_materials_unlit", Json::object()}};
        document["materials"].push_back(material);
        return static_cast<int>(document["materials"].size() - 1);
    }

    /// A picture (PNG bytes) kept in the file, and a texture of it; `sampler` as the file would state it, or none.
    int Texture(const std::vector<std::byte>& png, Json sampler = nullptr) {
        document["images"].push_back({{"bufferView", View(png.data(), png.size())}, {"mimeType", "image/png"}});
        Json texture{{"source", document["images"].size() - 1}};
        // A null sampler leaves the key out, so the reader's defaults apply; any other value, even
        // an empty object, becomes a sampler entry.
        if (!sampler.is_null()) {
            document["samplers"].push_back(sampler);
            texture["sampler"] = document["samplers"].size() - 1;
        }
        document["textures"].push_back(texture);
        return static_cast<int>(document["textures"].size() - 1);
    }
    /// A material whose surface is a texture over the vertex colours.
    int TexturedMaterial(const std::string& name, int texture) {
        document["materials"].push_back(
            {{"name", name}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", texture}}}}}});
        return static_cast<int>(document["materials"].size() - 1);
    }
    /// Gives a mesh's first part its first set of texture coordinates.
    void TextureCoordinates(int mesh, const std::vector<glm::vec2>& uvs) {
        std::vector<float> flat;
        for (const auto& uv : uvs) flat.insert(flat.end(), {uv.x, uv.y});
        document["meshes"][static_cast<std::size_t>(mesh)]["primitives"][0]["attributes"]["TEXCOORD_0"] =
            Floats(flat, "VEC2");
    }

    /// A mesh of one part: positions, optional normals and colours, indices, optional joints and weights.
    int Mesh(const std::string& name, const std::vector<glm::vec3>& positions,
             const std::vector<std::uint16_t>& indices, const std::vector<glm::vec3>& normals = {},
             const std::vector<glm::vec3>& colors = {}, int material = -1,
             const std::vector<std::uint16_t>& joints = {}, const std::vector<glm::vec4>& weights = {}) {
        // Positions go in first, so the first mesh of a fresh file owns accessor 0 and view 0;
        // tests that damage a file count on this.
        Json attributes{{"POSITION", Floats(positions, true)}};
        if (!normals.empty()) attributes["NORMAL"] = Floats(normals);
        if (!colors.empty()) attributes["COLOR_0"] = Floats(colors);
        // Joints are a flat list, four numbers a vertex, while weights are one vec4 a vertex: six
        // vertices need 24 joints and 6 weights.
        if (!joints.empty()) attributes["JOINTS_0"] = Shorts(joints, "VEC4");
        if (!weights.empty()) attributes["WEIGHTS_0"] = Floats(weights);
        Json part{{"attributes", attributes}, {"indices", Shorts(indices, "SCALAR")}, {"mode", 4}};
        if (material >= 0) part["material"] = material;
        document["meshes"].push_back({{"name", name}, {"primitives", Json::array({part})}});
        return static_cast<int>(document["meshes"].size() - 1);
    }

    /// A node; the first nodes made without a parent are the scene's.
    int Node(const std::string& name, Json fields = Json::object(), int parent = -1) {
        fields["name"] = name;
        document["nodes"].push_back(fields);
        const int index = static_cast<int>(document["nodes"].size() - 1);
        // Both lists start out absent: push_back on a null JSON value turns it into an array, so a
        // node without children has no `children` key.
        if (parent >= 0)
            document["nodes"][static_cast<std::size_t>(parent)]["children"].push_back(index);
        else
            document["scenes"][0]["nodes"].push_back(index);
        return index;
    }

    // Joint numbers in a mesh are places in `joints`, not node indices, and matrix i belongs to
    // joint i, so both lists need one order and length.
    int Skin(const std::vector<int>& joints, const std::vector<glm::mat4>& inverseBind) {
        document["skins"].push_back({{"joints", joints}, {"inverseBindMatrices", Matrices(inverseBind)}});
        return static_cast<int>(document["skins"].size() - 1);
    }

    /// An animation of one channel: `path` "translation" (vec3 values) or "rotation" (quaternions x y z w).
    void Animation(const std::string& name, int node, const std::string& path, const std::vector<float>& times,
                   const std::vector<float>& values) {
        const int input = Floats(times, "SCALAR", true);
        // The path sets how the values are cut up: with two times, a translation needs 6 floats
        // and a rotation 8.
        const int output = Floats(values, path == "rotation" ? "VEC4" : "VEC3");
        document["animations"].push_back(
            {{"name", name},
             {"samplers", Json::array({{{"input", input}, {"output", output}, {"interpolation", "LINEAR"}}})},
             {"channels", Json::array({{{"sampler", 0}, {"target", {{"node", node}, {"path", path}}}}})}});
    }

    // Open to edits, so a test can damage a finished file before calling Bytes(). A `buffers`
    // entry set here does not survive, as Bytes() writes its own.
    Json& Document() { return document; }

    /// The whole file: header, JSON chunk and binary chunk.
    std::vector<std::byte> Bytes() const {
        Json json = document;
        // Only now is the length known. It leaves out the padding added below, which glTF allows
        // the binary chunk to have.
        json["buffers"] = Json::array({{{"byteLength", binary.size()}}});
        std::string text = json.dump();
        while (text.size() % 4) text += ' ';
        std::vector<std::uint8_t> bin = binary;
        while (bin.size() % 4) bin.push_back(0);
        std::vector<std::byte> out;
        // GLB numbers are little-endian, and shifting writes them so on any host: 2 becomes 02 00
        // 00 00.
        const auto put32 = [&out](std::uint32_t value) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
        };
        const auto putBytes = [&out](const void* data, std::size_t size) {
            const auto* bytes = static_cast<const std::byte*>(data);
            out.insert(out.end(), bytes, bytes + size);
        };
        putBytes("glTF", 4);
        put32(2);
        // The total covers the 12-byte header and an 8-byte head for each chunk, so both paddings
        // must be done by now: 100 bytes of text and 40 of binary make 168.
        put32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        put32(static_cast<std::uint32_t>(text.size()));
        putBytes("JSON", 4);
        putBytes(text.data(), text.size());
        put32(static_cast<std::uint32_t>(bin.size()));
        putBytes("BIN\0", 4);
        putBytes(bin.data(), bin.size());
        return out;
    }

private:
    // Numbers in one element. A type not named here counts as a matrix of 16.
    static int Width(const std::string& type) {
        if (type == "SCALAR") return 1;
        if (type == "VEC2") return 2;
        if (type == "VEC3") return 3;
        if (type == "VEC4") return 4;
        return 16;
    }

    // Appends raw bytes as a new view of buffer 0. Views start on a multiple of four, as float
    // accessors need: three shorts end at byte 6, so the next view begins at 8, and the two bytes
    // between belong to neither.
    int View(const void* data, std::size_t size) {
        while (binary.size() % 4) binary.push_back(0);
        const std::size_t offset = binary.size();
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        binary.insert(binary.end(), bytes, bytes + size);
        document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return static_cast<int>(document["bufferViews"].size() - 1);
    }

    // Starts with one empty scene, the default one. The other arrays come into being at the first
    // push, so a file without skins or textures does not mention them.
    Json document{{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", Json::array({Json::object()})}};
    std::vector<std::uint8_t> binary;
};

/// Two joints, one above the other, and a strip of two squares with rows `height` apart: the lower square held by
/// the root, the upper by the tip, and the row between shared. The animation "Bend" turns the tip a quarter.
struct SkinnedArm {
    // `height` moves the rows of vertices but not the tip joint, which stays 1 above the root; at
    // the default height the middle row lies level with it.
    explicit SkinnedArm(const std::string& tipName = "Tip", float height = 1) {
        const int material = file.Material("Skin", glm::vec4(1), false, true);
        std::vector<glm::vec3> positions;
        std::vector<std::uint16_t> joints;
        std::vector<glm::vec4> weights;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column) {
                positions.push_back({column - 0.5f, row * height, 0});
                // The same four joints for each vertex; the weights, which add up to 1, decide
                // which of them pull.
                joints.insert(joints.end(), {0, 1, 0, 0});
                weights.push_back(row == 0   ? glm::vec4(1, 0, 0, 0)
                                  : row == 1 ? glm::vec4(0.5f, 0.5f, 0, 0)
                                             : glm::vec4(0, 1, 0, 0));
            }
        // Counter-clockwise from +z in the file, which is the engine's -z: the side a camera at -z looks at.
        const int mesh =
            file.Mesh("Sleeve", positions, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}, {}, {}, material, joints, weights);
        const int armature = file.Node("Armature");
        root = file.Node("Root", GlbFixture::Json::object(), armature);
        tip = file.Node(tipName, {{"translation", {0, 1, 0}}}, root);
        // Undoes the tip's resting place with a shift of (0, -1, 0), so that at rest joint times
        // inverse bind is the identity and the vertices stay where they were put. The nodes above
        // have no transform, so the root's matrix is an identity.
        const glm::mat4 tipBind = glm::inverse(glm::translate(glm::mat4(1), glm::vec3(0, 1, 0)));
        const int skin = file.Skin({root, tip}, {glm::mat4(1), tipBind});
        file.Node("Body", {{"mesh", mesh}, {"skin", skin}});
        const glm::quat bent = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
        // Two keys, at 0 and 1 seconds: no turn, then 90 degrees about z. glTF orders a quaternion
        // x y z w, so the components are written out one by one.
        file.Animation("Bend", tip, "rotation", {0, 1}, {0, 0, 0, 1, bent.x, bent.y, bent.z, bent.w});
    }

    GlbFixture file;
    // Node indices in the file, 1 and 2 after the armature's 0, for adding further animations to a
    // joint.
    int root = 0;
    int tip = 0;
};

} // namespace engine::test
