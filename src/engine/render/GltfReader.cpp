// Reading glTF 2.0 files (binary .glb or text .gltf) into models. Every number of the file is checked before it is
// used: a bad file gives one log line naming it and what is wrong, and no model.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/animation/Clip.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/system/Picture.h"

namespace engine {

namespace {

/// What is wrong with the file; caught once, at the top, and logged with the file's name.
struct BadFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Leaves the reading at once, from however deep. ReadBytes catches the exception and drops the
// half-filled model, so callers need no clean-up and may rely on the checked condition from the
// next line on.
[[noreturn]] void Fail(std::string reason) {
    throw BadFile(std::move(reason));
}

// A sane ceiling on any one list, far above what a phone can draw, so that a broken count cannot ask for the moon.
constexpr std::size_t MOST_ELEMENTS = std::size_t{1} << 26;
// The widest stride between elements that glTF allows.
constexpr std::size_t MOST_STRIDE = 252;
// Clips are sampled this often where their rotations turn, so that angles between samples stay close to the turn.
constexpr float ROTATION_SAMPLES_PER_SECOND = 30;

// Models never reach outside their own bytes: no other file is read, and no path is expanded.
bool NoFileExists(const std::string&, void*) {
    // These four functions stand in for the loader's file access. This one reports each path as
    // missing.
    return false;
}
std::string SamePath(const std::string& path, void*) {
    return path;
}
bool NoFileRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
    // The text joins the loader's error, which ReadBytes logs, so the log names the outside path
    // the model asked for.
    if (error) *error += "a model reads nothing outside its own file (" + path + ")\n";
    return false;
}
bool NoFileWritten(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}
// A picture inside the file (in a buffer view, as the binary form keeps them), decoded to straight RGBA.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* error, std::string*, int, int,
                 const unsigned char* bytes, int size, void* file) {
    // The last parameter is the pointer given to SetImageLoader: the model's file name, used here
    // to label the picture. A size of 0 or less counts as no picture.
    const auto picture =
        size > 0 ? DecodePicture(std::span(reinterpret_cast<const std::byte*>(bytes), static_cast<std::size_t>(size)),
                                 fmt::format("{} image {}", *static_cast<const std::string*>(file), index))
                 : std::nullopt;
    if (!picture) {
        if (error) *error += fmt::format("image {} is not a picture\n", index);
        return false;
    }
    image->width = picture->width;
    image->height = picture->height;
    // The decoded pixels are described to the loader as four bytes each, the layout that TextureOf
    // later uploads as RGBA8.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = picture->pixels;
    return true;
}

/// The file's right-handed space to the engine's: z is negated.
glm::vec3 Flip(glm::vec3 v) {
    // Used for points, directions and tangents alike. Flipping twice gives the first vector back.
    return {v.x, v.y, -v.z};
}
// Mirroring z turns rotations about x and y the other way and leaves those about z alone. A
// quarter turn about y, (w 0.707, y 0.707), becomes (w 0.707, y -0.707). The constructor takes w
// first.
glm::quat Flip(glm::quat file) {
    return glm::quat(file.w, -file.x, -file.y, file.z);
}
glm::mat4 Flip(const glm::mat4& m) {
    const glm::mat4 mirror = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    // The mirror stands on both sides: the right one takes an engine-space point back to the
    // file's space, the left one brings the result over again. The mirror is its own inverse, so
    // one matrix serves both.
    return mirror * m * mirror;
}

// Encodes a linear amount with the sRGB curve as a byte: 0.5 gives about 0.7354, which is 188.
// Values outside 0..1 are clamped. Callers check for NaN first, as the clamp would let it through
// to the rounding.
std::uint8_t ToEyeByte(float linear) {
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float eye = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(eye * 255));
}

bool Finite(float value) {
    return std::isfinite(value);
}

// Turns the file's typed, possibly interleaved arrays into plain vectors. Get checks the accessor
// itself, Data checks where its bytes lie, and only then are elements read. A failed check ends
// the whole reading through Fail, so a returned vector is complete.
class Accessors {
public:
    explicit Accessors(const tinygltf::Model& gltf) : gltf(gltf) {}

    /// The elements of an accessor as floats, `components` to an element; integers normalised as marked.
    std::vector<float> Floats(int index, std::initializer_list<int> types, std::string_view what) const {
        const auto& accessor = Get(index, what);
        if (std::find(types.begin(), types.end(), accessor.type) == types.end())
            Fail(fmt::format("{} (accessor {}) has the wrong type", what, index));
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        // Data must run before Stride, here and in Integers: Stride looks up the buffer view
        // without checking its number, and Data is what checks it.
        const std::uint8_t* data = Data(accessor, index, what);
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        const std::size_t stride = Stride(accessor, index, what);
        std::vector<float> out(accessor.count * static_cast<std::size_t>(components));
        for (std::size_t element = 0; element < accessor.count; ++element)
            for (int c = 0; c < components; ++c) {
                // Components lie side by side within an element, and elements lie one stride
                // apart. For three floats with a stride of 32, component 1 of element 2 is at 2 *
                // 32 + 4 = 68 bytes.
                const std::uint8_t* at = data + element * stride + static_cast<std::size_t>(c * size);
                const float value = Read(at, accessor.componentType, accessor.normalized);
                // Infinities are refused along with NaN. Later code divides, rounds and compares
                // these numbers without looking again.
                if (!Finite(value))
                    Fail(fmt::format("{} (accessor {}) holds a value that is not a number", what, index));
                out[element * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
            }
        return out;
    }

    /// Whole numbers of a scalar or vector accessor of unsigned integers.
    std::vector<std::uint32_t> Integers(int index, std::string_view what) const {
        const auto& accessor = Get(index, what);
        const int type = accessor.componentType;
        if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            Fail(fmt::format("{} (accessor {}) is not of unsigned integers", what, index));
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        const std::uint8_t* data = Data(accessor, index, what);
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(type));
        const std::size_t stride = Stride(accessor, index, what);
        std::vector<std::uint32_t> out(accessor.count * static_cast<std::size_t>(components));
        for (std::size_t element = 0; element < accessor.count; ++element)
            for (int c = 0; c < components; ++c) {
                const std::uint8_t* at = data + element * stride + static_cast<std::size_t>(c * size);
                std::uint32_t value = 0;
                if (size == 1) value = *at;
                if (size == 2) {
                    // Copied by memcpy, because the byte pointer may not be read as a wider type
                    // under C++ aliasing rules.
                    std::uint16_t v;
                    std::memcpy(&v, at, 2);
                    value = v;
                }
                if (size == 4) std::memcpy(&value, at, 4);
                out[element * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
            }
        return out;
    }

    // Goes through Get, so asking for a count also proves that the accessor number is valid.
    // ReadPrimitive relies on that before it looks up an accessor's type directly.
    std::size_t Count(int index, std::string_view what) const { return Get(index, what).count; }

private:
    const tinygltf::Accessor& Get(int index, std::string_view what) const {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf.accessors.size())
            Fail(fmt::format("{} names accessor {}, which the file lacks", what, index));
        const auto& accessor = gltf.accessors[static_cast<std::size_t>(index)];
        // A sparse accessor keeps some elements in a separate list, which the reading below does
        // not follow.
        if (accessor.sparse.isSparse)
            Fail(fmt::format("{} (accessor {}) is sparse, which models may not be", what, index));
        // A count of 0 must stop here: Data works out the last element from count - 1, which would
        // wrap round to a huge number.
        if (accessor.count == 0 || accessor.count > MOST_ELEMENTS)
            Fail(fmt::format("{} (accessor {}) has {} elements", what, index, accessor.count));
        // The loader's helpers give a size of 0 or less for types they do not know. Doubles have a
        // size but no case in Read.
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) <= 0 ||
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)) <= 0 ||
            accessor.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE)
            Fail(fmt::format("{} (accessor {}) has an unknown layout", what, index));
        return accessor;
    }

    // Bytes of one element without padding after it: three floats make 3 * 4 = 12.
    std::size_t ElementSize(const tinygltf::Accessor& accessor) const {
        return static_cast<std::size_t>(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type))) *
               static_cast<std::size_t>(
                   tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)));
    }

    std::size_t Stride(const tinygltf::Accessor& accessor, int index, std::string_view what) const {
        const auto& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        const std::size_t element = ElementSize(accessor);
        // A stride of 0 means the elements are tightly packed, so the step is the size of one
        // element.
        if (view.byteStride == 0) return element;
        // A stride shorter than an element would make neighbours overlap.
        if (view.byteStride < element || view.byteStride > MOST_STRIDE)
            Fail(fmt::format("{} (accessor {}) has elements of {} bytes a stride of {} apart", what, index, element,
                             view.byteStride));
        return view.byteStride;
    }

    // Gives the address of the first element after proving that the last one also ends inside the
    // view, and the view inside its buffer. The reading loops therefore need no bounds check of
    // their own.
    const std::uint8_t* Data(const tinygltf::Accessor& accessor, int index, std::string_view what) const {
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= gltf.bufferViews.size())
            Fail(fmt::format("{} (accessor {}) has no buffer view", what, index));
        const auto& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= gltf.buffers.size())
            Fail(fmt::format("{} (accessor {}) lies in a buffer the file lacks", what, index));
        const auto& buffer = gltf.buffers[static_cast<std::size_t>(view.buffer)].data;
        // The length is compared with what is left after the offset. Adding offset and length
        // instead could overflow and let a huge pair through.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            Fail(fmt::format("{} (accessor {}): its buffer view runs past its buffer", what, index));
        const std::size_t stride = Stride(accessor, index, what);
        const std::size_t element = ElementSize(accessor);
        const std::size_t componentSize = static_cast<std::size_t>(
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)));
        // Both the start and the step must be multiples of the component size; then each component
        // of each element is aligned as well.
        if ((view.byteOffset + accessor.byteOffset) % componentSize != 0 || stride % componentSize != 0)
            Fail(fmt::format("{} (accessor {}) is not aligned", what, index));
        // With the offset inside the view, count at most MOST_ELEMENTS and the stride at most MOST_STRIDE, the
        // reach stays far inside 64 bits.
        if (accessor.byteOffset > view.byteLength)
            Fail(fmt::format("{} (accessor {}) runs past its buffer view", what, index));
        // The last element needs only its own size, not a full stride. An offset of 4 with 3
        // elements of 12 bytes, 16 apart, reaches 4 + 2 * 16 + 12 = 48 bytes.
        const std::size_t reach = accessor.byteOffset + (accessor.count - 1) * stride + element;
        if (reach > view.byteLength) Fail(fmt::format("{} (accessor {}) runs past its buffer view", what, index));
        return buffer.data() + view.byteOffset + accessor.byteOffset;
    }

    // One component as a float. When normalised, unsigned types map to 0..1 and signed ones to
    // -1..1; otherwise the number is kept as it is.
    static float Read(const std::uint8_t* at, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                std::memcpy(&v, at, 4);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *at / 255.0f : *at;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<std::int8_t>(*at);
                // Signed bytes run from -128 to 127, so -128 / 127 falls just below -1 and is
                // raised to it. The signed shorts below need the same for -32768.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, at, 2);
                return normalized ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, at, 2);
                return normalized ? std::max(v / 32767.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, at, 4);
                // Divided as a double, since a float cannot hold 4294967295 exactly, and narrowed
                // only at the end.
                return normalized ? static_cast<float>(v / 4294967295.0) : static_cast<float>(v);
            }
            // NaN makes Floats refuse the accessor, so an unexpected type does not pass as a
            // number.
            default: return NAN;
        }
    }

    const tinygltf::Model& gltf;
};

} // namespace

/// Fills a model from a parsed file.
class GltfReader {
public:
    // Only references are kept, so the parsed file and the model must both outlive the reader.
    GltfReader(const tinygltf::Model& gltf, Model& model) : gltf(gltf), model(model), accessors(gltf) {}

    // The order matters. Meshes pick from the materials, nodes check their mesh numbers against
    // the meshes, skins take their joints' names from the nodes, the skin check needs all three,
    // and animations build paths from the nodes' parents.
    void Read() {
        ReadMaterials();
        ReadMeshes();
        ReadNodes();
        ReadSkins();
        CheckSkinnedMeshes();
        ReadAnimations();
    }

private:
    void ReadMaterials() {
        for (const auto& source : gltf.materials) {
            const bool unlit = source.extensions.count("KHR_materials_unlit") > 0;
            auto material = Material::Create(unlit ? "unlit" : "lit", source.name);
            // Without a shader no material can be made, so the whole model fails instead of being
            // drawn with holes.
            if (!material) Fail("the world shaders are missing");
            const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
            if (factor.size() == 4) {
                const glm::vec4 linear(static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                                       static_cast<float>(factor[2]), static_cast<float>(factor[3]));
                // One test covers four numbers: a NaN or an infinity in one of them leaves the sum
                // not finite.
                if (!std::isfinite(linear.r + linear.g + linear.b + linear.a))
                    Fail(fmt::format("material '{}' has a colour that is not a number", source.name));
                // glTF gives the base colour in linear light, so it is encoded with the sRGB curve
                // here. Alpha is an amount, not a light, and is only clamped.
                material->SetColor("color", {ToEyeByte(linear.r) / 255.0f, ToEyeByte(linear.g) / 255.0f,
                                             ToEyeByte(linear.b) / 255.0f, std::clamp(linear.a, 0.0f, 1.0f)});
            }
            // Only BLEND mixes with what is behind. The other modes, MASK included, are drawn as
            // OPAQUE.
            const bool blended = source.alphaMode == "BLEND";
            material->SetBlend(blended ? BlendMode::ALPHA : BlendMode::OPAQUE);
            material->SetDepthTest(true);
            // A blended surface tests depth but does not write it; otherwise it would hide blended
            // surfaces drawn after it that lie behind.
            material->SetDepthWrite(!blended);
            material->SetCull(source.doubleSided ? CullMode::OFF : CullMode::BACK);
            if (const auto& picture = source.pbrMetallicRoughness.baseColorTexture; picture.index >= 0) {
                if (picture.texCoord != 0)
                    Fail(fmt::format("material '{}' reads texture coordinates {}, where models have only 0",
                                     source.name, picture.texCoord));
                material->SetTexture(MAIN_TEXTURE, TextureOf(picture.index, source.name));
                // Switches the shader to its textured variant. It is set even when TextureOf gives
                // null for want of a device.
                material->SetKeyword("MAIN_TEXTURE", true);
            }
            // One material is added for each in the file, in the same order, so a primitive's
            // material number can be used directly as an index.
            materials.push_back(std::move(material));
        }
    }

    /// The device's copy of one of the file's textures, made once however many materials use it. Without a device
    /// there is nothing to draw with and none is made: the material samples white.
    std::shared_ptr<Texture> TextureOf(int index, const std::string& materialName) {
        // The caller has already ruled out negative numbers, so the cast keeps the value.
        if (static_cast<std::size_t>(index) >= gltf.textures.size())
            Fail(fmt::format("material '{}' names texture {}, which the file lacks", materialName, index));
        // A reference to the cache slot, so the assignment further down fills the cache for the
        // next material that asks.
        auto& made = textures[static_cast<std::size_t>(index)];
        if (made) return made;
        const auto& source = gltf.textures[static_cast<std::size_t>(index)];
        if (source.source < 0 || static_cast<std::size_t>(source.source) >= gltf.images.size())
            Fail(fmt::format("texture {} has no picture in the file", index));
        const auto& image = gltf.images[static_cast<std::size_t>(source.source)];
        // Repeating is glTF's default wrap and stands when the texture names no sampler.
        TextureOptions options{.filter = TextureFilter::MIPMAPS, .wrap = TextureWrap::REPEAT};
        if (source.sampler >= 0) {
            if (static_cast<std::size_t>(source.sampler) >= gltf.samplers.size())
                Fail(fmt::format("texture {} names sampler {}, which the file lacks", index, source.sampler));
            const auto& sampler = gltf.samplers[static_cast<std::size_t>(source.sampler)];
            // Only the two filters without mipmaps change the default. Filters that use mipmaps,
            // or none given, keep MIPMAPS.
            if (sampler.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ||
                sampler.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR)
                options.filter = sampler.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ? TextureFilter::NEAREST
                                                                                      : TextureFilter::LINEAR;
            // The horizontal wrap decides for both directions, and a mirrored repeat stays REPEAT.
            if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) options.wrap = TextureWrap::CLAMP;
        }
        // Placed after the checks, so that a bad texture reference fails the same way with or
        // without a device.
        if (!device::Alive()) return nullptr;
        made = Texture::Create({image.width, image.height}, TextureFormat::RGBA8, image.image, options,
                               fmt::format("{} {}", model.file, image.name.empty() ? materialName : image.name));
        if (!made) Fail(fmt::format("texture {} could not be made", index));
        return made;
    }

    // For parts that name no material. It is made at the first need and then shared by the rest,
    // opaque and one-sided as glTF's default material is.
    std::shared_ptr<Material> DefaultMaterial() {
        if (!fallback) {
            fallback = Material::Create("lit", "default");
            if (!fallback) Fail("the world shaders are missing");
            fallback->SetBlend(BlendMode::OPAQUE);
            fallback->SetDepthTest(true);
            fallback->SetDepthWrite(true);
            fallback->SetCull(CullMode::BACK);
        }
        return fallback;
    }

    void ReadMeshes() {
        for (std::size_t m = 0; m < gltf.meshes.size(); ++m) {
            const auto& source = gltf.meshes[m];
            ModelMesh mesh;
            mesh.name = source.name;
            for (std::size_t p = 0; p < source.primitives.size(); ++p) {
                const auto& primitive = source.primitives[p];
                const std::string what = fmt::format("mesh '{}' part {}", source.name, p);
                // The loader leaves the mode at -1 when the file gives none, and glTF then means
                // triangles.
                if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
                    LogWarning("$Graphics# {}: {} is not made of triangles and is left out", model.file, what);
                    // Only this part is dropped. The mesh is still added below, even with no parts
                    // left, so the mesh numbers used by nodes keep matching.
                    continue;
                }
                ModelMesh::Part part;
                part.mesh = ReadPrimitive(primitive, what);
                if (primitive.material >= 0) {
                    if (static_cast<std::size_t>(primitive.material) >= materials.size())
                        Fail(fmt::format("{} names material {}, which the file lacks", what, primitive.material));
                    // Parts with the same number share one material object, so a change to it
                    // shows on all of them.
                    part.material = materials[static_cast<std::size_t>(primitive.material)];
                } else {
                    part.material = DefaultMaterial();
                }
                mesh.parts.push_back(std::move(part));
            }
            model.meshes.push_back(std::move(mesh));
        }
    }

    // Gives the accessor number of a named attribute, or -1 when the primitive has none.
    int Attribute(const tinygltf::Primitive& primitive, const char* name) const {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? -1 : found->second;
    }

    // Builds one mesh from a primitive. The positions fix the number of vertices, and the other
    // attributes must match it. Z is negated for positions and normals, and each triangle's
    // corners are reordered to suit the mirrored space.
    std::shared_ptr<Mesh> ReadPrimitive(const tinygltf::Primitive& primitive, const std::string& what) {
        auto mesh = std::make_shared<Mesh>();
        const int positions = Attribute(primitive, "POSITION");
        if (positions < 0) Fail(what + " has no positions");
        const auto points = accessors.Floats(positions, {TINYGLTF_TYPE_VEC3}, what + " positions");
        const std::size_t count = points.size() / 3;
        mesh->positions.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            mesh->positions[i] = Flip(glm::vec3(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]));

        // The loops below index by vertex. A shorter list would be read past its end, so its
        // length is compared before it is used.
        const auto sameCount = [&](int accessor, const char* name) {
            if (accessors.Count(accessor, what) != count)
                Fail(fmt::format("{} has {} positions but {} {}", what, count, accessors.Count(accessor, what), name));
        };
        if (const int normals = Attribute(primitive, "NORMAL"); normals >= 0) {
            sameCount(normals, "normals");
            const auto values = accessors.Floats(normals, {TINYGLTF_TYPE_VEC3}, what + " normals");
            mesh->normals.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                mesh->normals[i] = Flip(glm::vec3(values[i * 3], values[i * 3 + 1], values[i * 3 + 2]));
        }
        if (const int colors = Attribute(primitive, "COLOR_0"); colors >= 0) {
            sameCount(colors, "colours");
            // The direct lookup is in range because sameCount has just passed the number through
            // the accessor checks.
            const bool alpha = gltf.accessors[static_cast<std::size_t>(colors)].type == TINYGLTF_TYPE_VEC4;
            const auto values = accessors.Floats(colors, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, what + " colours");
            const std::size_t step = alpha ? 4 : 3;
            mesh->colors.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const float* c = &values[i * step];
                // Vertex colours are linear like the base colour, so red, green and blue are
                // encoded while alpha is only scaled. A colour without alpha becomes fully opaque.
                mesh->colors[i] = {
                    ToEyeByte(c[0]), ToEyeByte(c[1]), ToEyeByte(c[2]),
                    alpha ? static_cast<std::uint8_t>(std::lround(std::clamp(c[3], 0.0f, 1.0f) * 255)) : 255};
            }
        }
        // Both sets are optional and are copied as the file has them: the mirror in z does not
        // touch texture coordinates.
        for (const auto& [name, list] : {std::pair{"TEXCOORD_0", &mesh->uv0}, std::pair{"TEXCOORD_1", &mesh->uv1}}) {
            const int coordinates = Attribute(primitive, name);
            if (coordinates < 0) continue;
            sameCount(coordinates, "texture coordinates");
            const auto values = accessors.Floats(coordinates, {TINYGLTF_TYPE_VEC2}, what + " texture coordinates");
            list->resize(count);
            for (std::size_t i = 0; i < count; ++i) (*list)[i] = {values[i * 2], values[i * 2 + 1]};
        }
        const int joints = Attribute(primitive, "JOINTS_0");
        const int weights = Attribute(primitive, "WEIGHTS_0");
        // Joints and weights mean nothing without each other, so exactly one of them present is an
        // error and neither is fine.
        if ((joints >= 0) != (weights >= 0)) Fail(what + " has joints without weights, or weights without joints");
        if (joints >= 0) {
            sameCount(joints, "joints");
            sameCount(weights, "weights");
            // Four joints a vertex are required because the loop below steps through the numbers
            // four at a time.
            if (gltf.accessors[static_cast<std::size_t>(joints)].type != TINYGLTF_TYPE_VEC4)
                Fail(what + " joints are not four a vertex");
            const auto indices = accessors.Integers(joints, what + " joints");
            const auto values = accessors.Floats(weights, {TINYGLTF_TYPE_VEC4}, what + " weights");
            mesh->joints.resize(count);
            mesh->weights.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                glm::vec4 weight(values[i * 4], values[i * 4 + 1], values[i * 4 + 2], values[i * 4 + 3]);
                // Negative weights count as 0 before the sum is taken. Weights of (2, 1, 1, -3)
                // then total 4 and become (0.5, 0.25, 0.25, 0).
                weight = glm::max(weight, glm::vec4(0));
                const float total = weight.x + weight.y + weight.z + weight.w;
                // Weights add up to one; a vertex that no joint holds stays with the first.
                weight = total > 0 ? weight / total : glm::vec4(1, 0, 0, 0);
                glm::u16vec4 joint(0);
                for (int k = 0; k < 4; ++k) {
                    // The weights are settled before the joints are checked, so the first joint of
                    // a vertex without weights, now weighing 1, is checked too.
                    const std::uint32_t index = indices[i * 4 + static_cast<std::size_t>(k)];
                    if (weight[k] > 0 && index >= static_cast<std::uint32_t>(MAX_JOINTS))
                        Fail(
                            fmt::format("{} follows joint {}, past the {} a mesh may follow", what, index, MAX_JOINTS));
                    // A slot of weight 0 may hold a number out of range. It has no effect on the
                    // vertex and is set to 0, so that it still names a joint that can be looked
                    // up.
                    joint[k] = static_cast<std::uint16_t>(index < static_cast<std::uint32_t>(MAX_JOINTS) ? index : 0);
                }
                mesh->joints[i] = joint;
                mesh->weights[i] = weight;
            }
        }

        if (primitive.indices >= 0) {
            const auto indices = accessors.Integers(primitive.indices, what + " indices");
            // The loop below takes three indices at a time, and an incomplete last triangle would
            // be read past the end.
            if (indices.size() % 3 != 0)
                Fail(fmt::format("{} has {} indices, not whole triangles", what, indices.size()));
            mesh->indices.resize(indices.size());
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                for (std::size_t k = 0; k < 3; ++k)
                    if (indices[i + k] >= count)
                        Fail(fmt::format("{} index {} is past its {} positions", what, indices[i + k], count));
                // Mirrored, a triangle's corners go the other way round; reversed, its front stays its front.
                mesh->indices[i] = indices[i];
                // The last two corners change places, so a triangle 0, 1, 2 is stored as 0, 2, 1.
                mesh->indices[i + 1] = indices[i + 2];
                mesh->indices[i + 2] = indices[i + 1];
            }
        } else {
            // Without indices, each three positions in a row make a triangle. They get the same
            // exchange of corners: 6 positions give 0, 2, 1, 3, 5, 4.
            if (count % 3 != 0) Fail(fmt::format("{} has {} positions, not whole triangles", what, count));
            mesh->indices.resize(count);
            for (std::size_t i = 0; i < count; i += 3) {
                mesh->indices[i] = static_cast<std::uint32_t>(i);
                mesh->indices[i + 1] = static_cast<std::uint32_t>(i + 2);
                mesh->indices[i + 2] = static_cast<std::uint32_t>(i + 1);
            }
        }
        // Done last, once both the positions and the reordered triangles are in place.
        if (mesh->normals.empty()) mesh->RecalculateNormals();
        // The arrays were filled directly, so the mesh has to be told that its contents are new.
        mesh->MarkChanged();
        return mesh;
    }

    // Fills the nodes, links parents and children, and finds the roots. When it returns, each node
    // has at most one parent and no chain of parents loops, which PathOf relies on to end.
    void ReadNodes() {
        const std::size_t count = gltf.nodes.size();
        // Sized at once, for two reasons: a node can set the parent of a child that comes later in
        // the file, and the reference held in the loop stays valid.
        model.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& source = gltf.nodes[i];
            ModelNode& node = model.nodes[i];
            // Skins and animation paths go by name, so a nameless node gets one from its number,
            // such as Node3.
            node.name = source.name.empty() ? fmt::format("Node{}", i) : source.name;
            node.extras = source.extras_json_string;
            if (source.mesh >= 0 && static_cast<std::size_t>(source.mesh) >= model.meshes.size())
                Fail(fmt::format("node '{}' names mesh {}, which the file lacks", node.name, source.mesh));
            if (source.skin >= 0 && static_cast<std::size_t>(source.skin) >= gltf.skins.size())
                Fail(fmt::format("node '{}' names skin {}, which the file lacks", node.name, source.skin));
            // Both numbers may still be negative here, which means none; the checks above refuse
            // only those past the end.
            node.mesh = source.mesh;
            node.skin = source.skin;
            ReadPlacement(source, node);
            for (const int child : source.children) {
                if (child < 0 || static_cast<std::size_t>(child) >= count)
                    Fail(fmt::format("node '{}' has child {}, which the file lacks", node.name, child));
                // A parent already set means that another node, or this one earlier in its list,
                // has claimed the child. A node naming itself is caught by the second test.
                if (model.nodes[static_cast<std::size_t>(child)].parent >= 0 || static_cast<std::size_t>(child) == i)
                    Fail(fmt::format("node {} has two parents", child));
                model.nodes[static_cast<std::size_t>(child)].parent = static_cast<int>(i);
                node.children.push_back(child);
            }
        }
        // A parent chain that comes back to where it began is a cycle: no node above it is a root.
        for (std::size_t i = 0; i < count; ++i) {
            // Without a cycle, a chain among count nodes has fewer than count steps. More than
            // count steps can only mean that it goes round.
            std::size_t steps = 0;
            for (int at = model.nodes[i].parent; at >= 0; at = model.nodes[static_cast<std::size_t>(at)].parent)
                if (++steps > count) Fail(fmt::format("node '{}' is its own ancestor", model.nodes[i].name));
        }
        // A file that names no default scene uses its first.
        const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
        if (!gltf.scenes.empty()) {
            if (static_cast<std::size_t>(sceneIndex) >= gltf.scenes.size()) Fail("the file's scene is missing");
            for (const int root : gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
                if (root < 0 || static_cast<std::size_t>(root) >= count)
                    Fail(fmt::format("the scene names node {}, which the file lacks", root));
                // A root with a parent would be reached twice, once as a root and once as a child.
                if (model.nodes[static_cast<std::size_t>(root)].parent >= 0)
                    Fail(fmt::format("the scene's node {} has a parent", root));
                if (std::find(model.roots.begin(), model.roots.end(), root) != model.roots.end())
                    Fail(fmt::format("the scene names node {} twice", root));
                model.roots.push_back(root);
            }
        } else {
            // With no scene in the file, each node without a parent is a root.
            for (std::size_t i = 0; i < count; ++i)
                if (model.nodes[i].parent < 0) model.roots.push_back(static_cast<int>(i));
        }
    }

    // Takes a node's place from a matrix or from separate parts; when a matrix is given, the parts
    // are ignored. Parts the file leaves out keep the node's defaults.
    static void ReadPlacement(const tinygltf::Node& source, ModelNode& node) {
        const auto finite = [&](const std::vector<double>& values) {
            for (const double v : values)
                if (!std::isfinite(v)) Fail(fmt::format("node '{}' has a placement that is not a number", node.name));
        };
        finite(source.matrix);
        finite(source.translation);
        finite(source.rotation);
        finite(source.scale);
        if (source.matrix.size() == 16) {
            glm::mat4 matrix;
            // glTF and glm both store matrices column by column, so the sixteen numbers are copied
            // straight across.
            for (int i = 0; i < 16; ++i)
                glm::value_ptr(matrix)[i] = static_cast<float>(source.matrix[static_cast<std::size_t>(i)]);
            matrix = Flip(matrix);
            node.position = glm::vec3(matrix[3]);
            // The first three columns are the turned axes, each stretched by its scale, so their
            // lengths are the scales.
            node.scale = {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
                          glm::length(glm::vec3(matrix[2]))};
            glm::mat3 turn(1);
            // An axis scaled to 0 has no direction to recover. It keeps the identity's axis, which
            // avoids a division by zero.
            for (int axis = 0; axis < 3; ++axis)
                if (node.scale[axis] > 0) turn[axis] = glm::vec3(matrix[axis]) / node.scale[axis];
            // A mirroring matrix keeps its mirror in the scale.
            if (glm::determinant(turn) < 0) {
                // Lengths are never negative, so a mirror shows up only as a negative determinant.
                // It is moved to x: a matrix with diagonal (-1, 1, 1) gives scale (-1, 1, 1) and
                // no turn. A quaternion could not hold the mirror.
                node.scale.x = -node.scale.x;
                turn[0] = -turn[0];
            }
            node.rotation = glm::normalize(glm::quat_cast(turn));
            return;
        }
        // Sixteen numbers were handled above and none means separate parts, so another length is a
        // broken matrix.
        if (source.matrix.size() != 0)
            Fail(fmt::format("node '{}' has a matrix of {} numbers", node.name, source.matrix.size()));
        if (source.translation.size() == 3)
            node.position = Flip(glm::vec3(source.translation[0], source.translation[1], source.translation[2]));
        if (source.rotation.size() == 4) {
            // The file stores x, y, z, w while the constructor takes w first.
            const glm::quat file(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                                 static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2]));
            // Normalising a quaternion of length 0 would divide by zero.
            if (glm::length(file) < 1e-6f) Fail(fmt::format("node '{}' has a rotation of length 0", node.name));
            node.rotation = Flip(glm::normalize(file));
        }
        // Scale needs no flip: the mirror on both sides of a diagonal matrix cancels out.
        if (source.scale.size() == 3) node.scale = glm::vec3(source.scale[0], source.scale[1], source.scale[2]);
    }

    // Turns each skin into a list of joint names with their inverse bind matrices, in the file's
    // order, because the vertices' joint numbers count along that order.
    void ReadSkins() {
        for (std::size_t s = 0; s < gltf.skins.size(); ++s) {
            const auto& source = gltf.skins[s];
            auto skin = std::make_shared<Skin>();
            skin->name = source.name;
            const std::string what = fmt::format("skin '{}'", source.name);
            if (source.joints.empty()) Fail(what + " has no joints");
            if (source.joints.size() > static_cast<std::size_t>(MAX_JOINTS))
                Fail(fmt::format("{} has {} joints, past the {} a mesh may follow", what, source.joints.size(),
                                 MAX_JOINTS));
            for (const int joint : source.joints) {
                if (joint < 0 || static_cast<std::size_t>(joint) >= model.nodes.size())
                    Fail(fmt::format("{} names node {}, which the file lacks", what, joint));
                const std::string& name = model.nodes[static_cast<std::size_t>(joint)].name;
                // Joints are kept by name, so two of the same name in one skin could not be told
                // apart.
                if (std::find(skin->jointNames.begin(), skin->jointNames.end(), name) != skin->jointNames.end())
                    Fail(fmt::format("{} has two joints named '{}'", what, name));
                skin->jointNames.push_back(name);
            }
            // A file may leave the bind matrices out, and glTF then takes each as the identity.
            skin->inverseBind.assign(source.joints.size(), glm::mat4(1));
            if (source.inverseBindMatrices >= 0) {
                const auto values =
                    accessors.Floats(source.inverseBindMatrices, {TINYGLTF_TYPE_MAT4}, what + " bind matrices");
                // Each matrix is 16 floats, so 2 joints need 32 values. The count must match
                // exactly before the copying below.
                if (values.size() != source.joints.size() * 16)
                    Fail(fmt::format("{} has {} joints but {} bind matrices", what, source.joints.size(),
                                     values.size() / 16));
                for (std::size_t j = 0; j < source.joints.size(); ++j) {
                    glm::mat4 matrix;
                    std::memcpy(glm::value_ptr(matrix), &values[j * 16], sizeof(matrix));
                    // The vertices were mirrored, so the matrices that take them into joint space
                    // must be mirrored too.
                    skin->inverseBind[j] = Flip(matrix);
                }
            }
            model.skins.push_back(std::move(skin));
            // Runs in step with model.skins: the same number finds a skin and the nodes it was
            // made from.
            model.skinJoints.push_back(source.joints);
        }
    }

    // ReadPrimitive could only hold joints to MAX_JOINTS, since a mesh does not know its skin.
    // Here node, mesh and skin meet: a weighted vertex on joint 25 fails with a skin of 20. A mesh
    // used by several nodes is checked against the skin of each.
    void CheckSkinnedMeshes() {
        for (const auto& node : model.nodes) {
            if (node.mesh < 0 || node.skin < 0) continue;
            const std::size_t joints = model.skins[static_cast<std::size_t>(node.skin)]->jointNames.size();
            for (const auto& part : model.meshes[static_cast<std::size_t>(node.mesh)].parts)
                for (std::size_t v = 0; v < part.mesh->joints.size(); ++v)
                    for (int k = 0; k < 4; ++k)
                        if (part.mesh->weights[v][k] > 0 && part.mesh->joints[v][k] >= joints)
                            Fail(fmt::format("node '{}' follows joint {} of a skin of {}", node.name,
                                             part.mesh->joints[v][k], joints));
        }
    }

    /// The path of a node from the node the model is made under: the names from its root down.
    std::string PathOf(int index) const {
        // The walk goes upwards from the node, so the names are gathered first and joined in
        // reverse, as in Hips/Spine/Head. Pointers are enough because the nodes do not change
        // meanwhile.
        std::vector<const std::string*> names;
        for (int at = index; at >= 0; at = model.nodes[static_cast<std::size_t>(at)].parent)
            names.push_back(&model.nodes[static_cast<std::size_t>(at)].name);
        std::string path;
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            if (!path.empty()) path += '/';
            path += **name;
        }
        return path;
    }

    void ReadAnimations() {
        for (std::size_t a = 0; a < gltf.animations.size(); ++a) {
            const auto& source = gltf.animations[a];
            const std::string name = source.name.empty() ? fmt::format("Animation{}", a) : source.name;
            auto clip = std::make_shared<Clip>(name, 0.0f, Loops(source.extras) ? WrapMode::LOOP : WrapMode::ONCE);
            for (const auto& channel : source.channels) {
                const std::string what = fmt::format("animation '{}'", name);
                // A channel that names no node has a negative number and fails here as well.
                if (channel.target_node < 0 || static_cast<std::size_t>(channel.target_node) >= model.nodes.size())
                    Fail(fmt::format("{} moves node {}, which the file lacks", what, channel.target_node));
                if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= source.samplers.size())
                    Fail(fmt::format("{} has no sampler {}", what, channel.sampler));
                const auto& sampler = source.samplers[static_cast<std::size_t>(channel.sampler)];
                ClipTrack track;
                // Tracks find what they move by path, so the clip holds no node numbers.
                track.path = PathOf(channel.target_node);
                if (channel.target_path == "translation") {
                    track.channel = ClipChannel::POSITION;
                } else if (channel.target_path == "rotation") {
                    track.channel = ClipChannel::ROTATION;
                } else if (channel.target_path == "scale") {
                    track.channel = ClipChannel::SCALE;
                } else {
                    LogWarning("$Graphics# {}: {} moves {}, which models do not, and it is left out", model.file, what,
                               channel.target_path);
                    // Only this channel is skipped, such as one for morph weights; the clip keeps
                    // its others.
                    continue;
                }
                track.curves = Curves(sampler, track.channel, what);
                clip->AddTrack(std::move(track));
            }
            AddEvents(source.extras, *clip);
            model.clips.push_back(std::move(clip));
        }
    }

    // A clip's extras say whether it loops (it does unless they say otherwise) and what it calls:
    // {"loop": false, "events": [{"t": 0.25, "name": "PropShow", "string": "phone"}]}.
    static bool Loops(const tinygltf::Value& extras) {
        // A clip loops unless its extras hold a boolean "loop" that is false. An entry of another
        // type, such as the text "false", counts as absent.
        if (!extras.IsObject() || !extras.Has("loop")) return true;
        const tinygltf::Value& loop = extras.Get("loop");
        return !loop.IsBool() || loop.Get<bool>();
    }

    void AddEvents(const tinygltf::Value& extras, Clip& clip) {
        // Events are optional, but a list that is there must be well formed: a single bad entry
        // fails the whole model.
        if (!extras.IsObject() || !extras.Has("events")) return;
        const tinygltf::Value& events = extras.Get("events");
        if (!events.IsArray()) Fail(fmt::format("the events of animation '{}' are not a list", clip.Name()));
        for (std::size_t i = 0; i < events.ArrayLen(); ++i) {
            const tinygltf::Value& entry = events.Get(static_cast<int>(i));
            // The loader gives an empty value for a missing key, so these type tests also catch an
            // entry without a time or a name.
            if (!entry.IsObject() || !entry.Get("t").IsNumber() || !entry.Get("name").IsString())
                Fail(fmt::format("event {} of animation '{}' needs a time and a name", i, clip.Name()));
            ClipEvent event;
            event.time = static_cast<float>(entry.Get("t").GetNumberAsDouble());
            event.function = entry.Get("name").Get<std::string>();
            // An event carries at most one argument. When several are given, "int" comes before
            // "float" and "float" before "string"; with none, the argument keeps its default.
            if (entry.Get("int").IsNumber())
                event.argument = entry.Get("int").GetNumberAsInt();
            else if (entry.Get("float").IsNumber())
                event.argument = static_cast<float>(entry.Get("float").GetNumberAsDouble());
            else if (entry.Get("string").IsString())
                event.argument = entry.Get("string").Get<std::string>();
            clip.AddEvent(std::move(event));
        }
    }

    // Turns one sampler into three curves, for x, y and z. Positions and scales keep their keys.
    // Rotations are resampled and stored as Euler angles, so their curves may hold more keys than
    // the file.
    std::vector<Curve> Curves(const tinygltf::AnimationSampler& sampler, ClipChannel channel, const std::string& what) {
        const auto times = accessors.Floats(sampler.input, {TINYGLTF_TYPE_SCALAR}, what + " times");
        // Equal neighbouring times are accepted; only a negative time or a step back is refused.
        for (std::size_t i = 0; i < times.size(); ++i)
            if (times[i] < 0 || (i > 0 && times[i] < times[i - 1])) Fail(what + " has times out of order");
        const bool rotation = channel == ClipChannel::ROTATION;
        const auto values =
            accessors.Floats(sampler.output, {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, what + " values");
        const std::size_t width = rotation ? 4 : 3;
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        const bool step = sampler.interpolation == "STEP";
        // A cubic spline stores three entries a key: incoming tangent, value, outgoing tangent.
        // Five keys of a position therefore need 5 * 3 * 3 = 45 floats.
        const std::size_t perKey = cubic ? 3 : 1;
        if (values.size() != times.size() * width * perKey)
            Fail(fmt::format("{} has {} times but {} values", what, times.size(), values.size() / width / perKey));
        // A key's value, and for a cubic spline its tangents, each `width` wide.
        const auto at = [&](std::size_t key, std::size_t part) { return &values[(key * perKey + part) * width]; };
        const auto valueOf = [&](std::size_t key) { return at(key, cubic ? 1 : 0); };

        std::vector<std::vector<Keyframe>> keys(3);
        if (rotation) {
            // Rotations are sampled as turns (between keys, the shorter way) and kept as angles that never jump by
            // a whole turn from one sample to the next.
            std::vector<std::pair<float, glm::quat>> samples;
            const auto quatOf = [&](std::size_t key) {
                const float* q = valueOf(key);
                const glm::quat file(q[3], q[0], q[1], q[2]);
                if (glm::length(file) < 1e-6f) Fail(what + " has a rotation of length 0");
                // Normalised first, since slerp and the conversion to angles expect unit
                // quaternions, then brought into the engine's space.
                return Flip(glm::normalize(file));
            };
            for (std::size_t k = 0; k < times.size(); ++k) {
                samples.emplace_back(times[k], quatOf(k));
                // A stepped turn holds still between its keys, and the last key has nothing after
                // it, so neither gets samples in between.
                if (step || k + 1 == times.size()) continue;
                const float span = times[k + 1] - times[k];
                // Keys 0.5 s apart get 15 samples between them, at shares 1/16 to 15/16. Keys 0.02
                // s apart get none, as 0.6 rounds down to 0.
                const int between = static_cast<int>(std::floor(span * ROTATION_SAMPLES_PER_SECOND));
                glm::quat from = quatOf(k), to = quatOf(k + 1);
                // A quaternion and its negative are the same turn. Negating one when the dot
                // product is below 0 makes slerp take the shorter way.
                if (glm::dot(from, to) < 0) to = -to;
                for (int s = 1; s <= between; ++s) {
                    const float share = static_cast<float>(s) / static_cast<float>(between + 1);
                    samples.emplace_back(times[k] + span * share, glm::slerp(from, to, share));
                }
            }
            glm::vec3 previous(0);
            for (std::size_t s = 0; s < samples.size(); ++s) {
                // The conversion gives angles within one turn. With 170 before and -175 now,
                // round(345 / 360) = 1 adds 360 and gives 185, a step of 15 degrees instead of a
                // swing of 345 the other way.
                glm::vec3 euler = EulerFromQuat(samples[s].second);
                if (s > 0)
                    for (int c = 0; c < 3; ++c) euler[c] += 360.0f * std::round((previous[c] - euler[c]) / 360.0f);
                // The adjusted angle is carried on, so a spin of several turns keeps growing past
                // 360.
                previous = euler;
                for (int c = 0; c < 3; ++c) keys[static_cast<std::size_t>(c)].push_back({samples[s].first, euler[c]});
            }
        } else {
            for (std::size_t k = 0; k < times.size(); ++k) {
                glm::vec3 value(valueOf(k)[0], valueOf(k)[1], valueOf(k)[2]);
                glm::vec3 in(0), out(0);
                if (cubic) {
                    in = glm::vec3(at(k, 0)[0], at(k, 0)[1], at(k, 0)[2]);
                    // Only cubic keys have tangents; for the others both stay 0.
                    out = glm::vec3(at(k, 2)[0], at(k, 2)[1], at(k, 2)[2]);
                }
                // Tangents are rates of change of the position, so z is negated in them as in the
                // value. Scales are the same in both spaces.
                if (channel == ClipChannel::POSITION) {
                    value = Flip(value);
                    in = Flip(in);
                    out = Flip(out);
                }
                for (int c = 0; c < 3; ++c)
                    keys[static_cast<std::size_t>(c)].push_back({times[k], value[c], in[c], out[c]});
            }
        }
        std::vector<Curve> curves;
        // Stepped keys hold their value, cubic positions and scales use their tangents, and the
        // rest run straight between keys. A cubic rotation also goes straight, since it was
        // already sampled above.
        for (auto& list : keys) {
            if (step)
                curves.emplace_back(std::move(list), CurveMode::CONSTANT);
            else if (cubic && !rotation)
                curves.emplace_back(std::move(list), CurveMode::SMOOTH);
            else
                curves.push_back(Curve::Linear(list));
        }
        return curves;
    }

    const tinygltf::Model& gltf;
    // Filled as the reading goes on. After a failure it is left half done, and ReadBytes throws it
    // away.
    Model& model;
    Accessors accessors;
    std::vector<std::shared_ptr<Material>> materials;
    // One slot for each texture of the file, null until TextureOf makes it. The size stays fixed,
    // which keeps references to the slots valid.
    std::vector<std::shared_ptr<Texture>> textures{gltf.textures.size()};
    std::shared_ptr<Material> fallback;
};

// The shared path of Parse and Take. The loader copies what it needs out of the bytes, then the
// read callback tells the caller that they are done with, and the model is built from the loader's
// copy. Failures are logged and give null.
std::shared_ptr<Model> Model::ReadBytes(std::span<const std::byte> bytes, std::string_view file,
                                        const std::function<void()>& read) {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&NoFileExists, &SamePath, &NoFileRead, &NoFileWritten, nullptr});
    std::string fileName(file);
    // DecodeImage receives this pointer, so the string must live as long as the loader is parsing.
    loader.SetImageLoader(&DecodeImage, &fileName);
    // Has the loader keep the extras as JSON text as well, which ReadNodes copies into each node.
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    tinygltf::Model gltf;
    std::string error, warning;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The loader takes its length as an unsigned int. The test comes before the cast, which would
    // cut a larger size short.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        LogError("$Graphics# {}: the file is too large to be a model", file);
        return nullptr;
    }
    const auto length = static_cast<unsigned int>(bytes.size());
    // A binary file starts with the four letters glTF; anything else is read as JSON text.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool parsed = false;
    try {
        parsed = binary ? loader.LoadBinaryFromMemory(&gltf, &error, &warning, data, length, "")
                        : loader.LoadASCIIFromString(&gltf, &error, &warning, reinterpret_cast<const char*>(data),
                                                     length, "");
    } catch (const std::exception& thrown) {
        // An exception from the parser ends as an ordinary parse failure: parsed is still false,
        // and the message goes to the log below.
        error = thrown.what();
    }
    // Take frees the bytes in this call, so neither bytes nor data may be used after it. It is
    // made whether or not the parsing worked.
    read();
    if (!parsed) {
        while (!error.empty() && error.back() == '\n') error.pop_back();
        LogError("$Graphics# {}: not a glTF 2.0 model: {}", file, error.empty() ? "unreadable" : error);
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->file = std::string(file);
    try {
        // Only BadFile is caught; other exceptions, such as running out of memory, go on to the
        // caller.
        GltfReader(gltf, *model).Read();
    } catch (const BadFile& bad) {
        LogError("$Graphics# {}: {}", file, bad.what());
        return nullptr;
    }
    return model;
}

// The caller keeps its bytes, so there is nothing to release once they are parsed.
std::shared_ptr<Model> Model::Parse(std::span<const std::byte> bytes, std::string_view file) {
    return ReadBytes(bytes, file, [] {});
}

std::shared_ptr<Model> Model::Take(std::vector<std::byte> bytes, std::string_view file) {
    // Swapping with an empty vector gives the memory back at once, where clear() would keep it
    // reserved. The file's bytes are then gone before the meshes and textures are made, which
    // lowers the peak of memory used.
    return ReadBytes(bytes, file, [&bytes] { std::vector<std::byte>().swap(bytes); });
}

} // namespace engine
