// The batch: what a camera draws in a frame, sorted, and merged into as few draw calls as the state allows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Graphics.h"

namespace engine {

class Material;
class MaterialValues;
class Mesh;
class Shader;
class Texture;

/// One corner of batched geometry, in world space. Colours are straight, 0..255: `color` multiplies the texel,
/// `addColor` adds light where it shows. `uv1`, a second texture coordinate, is for shaders that lay a texture over
/// a graphic as a whole.
struct BatchVertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    glm::u8vec4 color{255, 255, 255, 255};
    glm::u8vec4 addColor{0, 0, 0, 0};
    glm::vec2 uv1{0};
};

/// Where a draw falls among the sorted ones: by sorting layer (its place, see `SortingLayers`), then order in the
/// layer, then the order of submission.
struct SortKey {
    int layer = 0;
    int order = 0;
    friend bool operator==(const SortKey&, const SortKey&) = default;
};

/// What must match for draws to share a call. The pointers must live until the list is drawn (the frame).
struct DrawStyle {
    /// Null: the default sprite material.
    const Material* material = nullptr;
    /// A renderer's own values over the material's; draws whose values are equal still merge.
    const MaterialValues* values = nullptr;
    /// The texture sampled as `mainTexture`; null leaves the material's own.
    const Texture* texture = nullptr;
    /// False draws it as if no shadow fell on it: its shader's variant without SHADOWS.
    bool receiveShadows = true;
};

/// The camera a list is drawn for.
struct ViewUniforms {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    /// The camera's rectangle of the target, in pixels.
    PixelRect viewport;
    float time = 0;
    /// When set, nothing is drawn outside this rectangle of the target, in pixels.
    std::optional<PixelRect> scissor;
};

/// Geometry is added in any order and drawn sorted. Opaque, depth-writing materials draw first (solid meshes of one
/// sort key nearest first), then everything else by `SortKey` and submission. Consecutive draws (after sorting) with
/// the same material, values, texture, clip and mask share one call. The buffers are kept between frames, so a steady
/// frame allocates nothing.
class DrawList {
public:
    DrawList();
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void Clear();

    /// Room for `quads` quads, four corners each in the order bottom-left, bottom-right, top-right, top-left (two
    /// triangles, either winding). The span is valid until the next call that adds.
    std::span<BatchVertex> AddQuads(const DrawStyle& style, SortKey key, int quads);
    /// Triangles; `indices` count from the first of `vertices`.
    void AddTriangles(const DrawStyle& style, SortKey key, std::span<const BatchVertex> vertices,
                      std::span<const std::uint32_t> indices);
    /// A mesh with its own buffers, placed by `model`. A skinned mesh gives its joint matrices (world from bind
    /// space), which place it alone (its `model` is the identity), and draws with its shader's SKINNED variant.
    void AddMesh(const Mesh& mesh, const glm::mat4& model, const DrawStyle& style, SortKey key,
                 std::span<const glm::mat4> joints = {});

    /// True when geometry of `style` whose corners all have `color` would leave the target as it was, and may be
    /// left out: fully clear, with the sprite shader (which scales all it writes by the corners' alpha), a blend that
    /// keeps what is under a clear texel, no depth written, and not the shape of a mask.
    bool ShowsNothing(const DrawStyle& style, glm::u8vec4 color) const;

    /// Draws added until the matching `PopClip` show only inside a rectangle of the world's x-y plane (min xy,
    /// max xy), as the camera sees it. Clips nest, each within the last.
    void PushClip(const glm::vec4& worldRect);
    void PopClip();

    /// Masks: geometry added between `BeginMask` and `EndMaskShape` is the shape (drawn too when `showShape`);
    /// what is added after it, until `PopMask`, shows only inside the shape. Masks nest. A mask's shape and what it
    /// masks should share one sort key, so that sorting keeps them together.
    void BeginMask(bool showShape);
    void EndMaskShape();
    void PopMask();

    /// Draws into the current target through `view`. With `replacement`, every draw uses that shader in place of
    /// its material's, keeping the material's values and blending.
    void Draw(const ViewUniforms& view, const Shader* replacement = nullptr);

    /// A digest of everything added: two lists of equal signature draw the same through the same view, as long as
    /// their textures hold the same pictures.
    std::uint64_t Signature() const;
    bool Empty() const { return items.empty(); }

private:
    enum class Kind : std::uint8_t { GEOMETRY, MESH, MASK_WRITE, MASK_ERASE };
    struct Item {
        SortKey key;
        std::uint32_t sequence = 0;
        Kind kind = Kind::GEOMETRY;
        bool opaque = false;
        bool showShape = false;
        std::uint8_t stencil = 0; // the mask level it is drawn in
        std::int16_t clip = -1;
        DrawStyle style;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        const Mesh* mesh = nullptr;
        std::uint32_t matrix = 0;
        std::uint32_t firstJoint = 0;
        std::uint32_t jointCount = 0;
        float depth = 0; // of a solid mesh's origin, in front of the camera
    };
    struct Run {
        const Item* item = nullptr;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    struct MaskFrame {
        std::size_t firstItem = 0;
        std::size_t endItem = 0;
    };

    Item& NewItem(const DrawStyle& style, SortKey key, Kind kind);
    bool Mergeable(const Item& a, const Item& b) const;
    void Upload();
    void DrawRuns(const ViewUniforms& view, const Shader* replacement);

    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Item> items;
    std::vector<glm::mat4> matrices;
    std::vector<glm::mat4> jointMatrices;
    std::vector<glm::vec4> clips;
    std::vector<std::int16_t> clipStack;
    std::vector<MaskFrame> maskStack;
    bool writingMask = false;
    bool showingShape = false;
    std::uint8_t maskLevel = 0;

    std::vector<std::uint32_t> sorted;
    std::vector<std::uint32_t> drawIndices;
    std::vector<Run> runs;

    struct Buffers;
    std::unique_ptr<Buffers> buffers;
};

} // namespace engine
