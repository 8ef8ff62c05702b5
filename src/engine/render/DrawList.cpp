/*
 * Collects a frame's quads, triangles and meshes as items over shared vertex and index arrays,
 * then sorts them and draws them in as few GL calls as their state allows. Adding calls stamp each
 * item with the clip and mask level in force, so clips and masks must be pushed before the draws
 * they cover and popped after. Draw sorts item numbers, copies the batched indices into drawing
 * order, joins neighbours into runs, uploads the arrays and hands the runs to the device. Items
 * refer to matrices, joints, clips and indices by position, which lets those arrays grow while the
 * list is filled. Clear starts the next frame.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <span>

#include "engine/core/Digest.h"
#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

/// A clip rectangle of the world's x-y plane as the camera sees it, in whole pixels of the target.
PixelRect ScissorOf(const glm::vec4& rect, const ViewUniforms& view) {
    // The box starts inside out, so that the first corner sets both ends. All four corners are
    // projected, because a turned camera may put any of them at an extreme; the result is the
    // upright box around them.
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const glm::vec2 corner :
         {glm::vec2(rect.x, rect.y), glm::vec2(rect.z, rect.y), glm::vec2(rect.z, rect.w), glm::vec2(rect.x, rect.w)}) {
        const glm::vec4 clip = view.viewProjection * glm::vec4(corner, 0, 1);
        // Under a perspective camera the divide brings the corner to -1..1; an orthographic one
        // has w = 1 already. A w of exactly 0 is replaced by 1 to avoid dividing by zero.
        const glm::vec2 ndc = glm::vec2(clip) / (clip.w != 0 ? clip.w : 1.0f);
        // Maps -1..1 onto the viewport. With a viewport at x 0 and 800 wide, ndc -0.5 becomes
        // (-0.25 + 0.5) * 800 = 200 and ndc 0.5 becomes 600.
        const glm::vec2 pixel = glm::vec2(view.viewport.x, view.viewport.y) +
                                (ndc * 0.5f + 0.5f) * glm::vec2(view.viewport.width, view.viewport.height);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    // A pixel is inside when its centre is.
    const glm::ivec2 from(glm::round(low)), to(glm::round(high));
    // The upper edge is exclusive. Edges at 10.4 and 20.6 round to 10 and 21, giving a width of
    // 11: pixels 10 to 20, whose centres run from 10.5 to 20.5.
    return {from.x, from.y, std::max(0, to.x - from.x), std::max(0, to.y - from.y)};
}

// The part two rectangles share. Spans 0..100 and 80..130 give x 80 and width 20. Rectangles that
// do not meet give a size of 0 rather than a negative one, which GL refuses as a scissor.
PixelRect Overlap(const PixelRect& a, const PixelRect& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0, std::min(a.x + a.width, b.x + b.width) - x),
            std::max(0, std::min(a.y + a.height, b.y + b.height) - y)};
}

} // namespace

// The GL side of the batch: one vertex array with its vertex and index buffers, and how many bytes
// of storage each buffer has. Upload makes and fills it.
struct DrawList::Buffers {
    device::VertexBuffers objects;
    std::size_t vertexCapacity = 0;
    std::size_t indexCapacity = 0;

    void Make() {
        // New buffers have no storage yet. With the old capacities kept, Upload would skip
        // glBufferData and write into buffers of size 0.
        vertexCapacity = indexCapacity = 0;
        objects.Make();
        constexpr GLsizei STRIDE = sizeof(BatchVertex);
        auto attribute = [](GLuint location, GLint size, GLenum type, bool normalized, std::size_t offset) {
            device::VertexBuffers::Attribute(location, size, type, normalized, STRIDE, offset);
        };
        attribute(device::POSITION, 3, GL_FLOAT, false, offsetof(BatchVertex, position));
        attribute(device::UV0, 2, GL_FLOAT, false, offsetof(BatchVertex, uv));
        // The colour bytes are normalised, so the shader reads 0..255 as 0..1; positions and
        // texture coordinates are floats and pass through unchanged.
        attribute(device::COLOR, 4, GL_UNSIGNED_BYTE, true, offsetof(BatchVertex, color));
        attribute(device::ADD_COLOR, 4, GL_UNSIGNED_BYTE, true, offsetof(BatchVertex, addColor));
        attribute(device::UV1, 2, GL_FLOAT, false, offsetof(BatchVertex, uv1));
        gl::Check("batch buffers");
    }
};

// Constructor and destructor are defined here because the header only declares Buffers, and
// unique_ptr needs the whole type to delete it.
DrawList::DrawList() : buffers(std::make_unique<Buffers>()) {}

DrawList::~DrawList() = default;

// The vectors keep their memory for the next frame. Clip and mask state is reset too, so a push
// left without its pop in one frame does not reach into the next.
void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    items.clear();
    matrices.clear();
    jointMatrices.clear();
    clips.clear();
    clipStack.clear();
    maskStack.clear();
    writingMask = false;
    showingShape = false;
    maskLevel = 0;
}

// Appends an item carrying the clip and mask state of this moment. The reference holds only until
// the next item is added, since the vector may move. The first index is set to the end of the
// index array, so callers add their indices afterwards or set it themselves.
DrawList::Item& DrawList::NewItem(const DrawStyle& style, SortKey key, Kind kind) {
    Item& item = items.emplace_back();
    item.key = key;
    item.sequence = static_cast<std::uint32_t>(items.size() - 1);
    item.kind = kind;
    item.style = style;
    if (!item.style.material) item.style.material = Material::DefaultSprite().get();
    // Mask shapes are not counted as opaque, whatever their material: sorted among the blended
    // draws, they keep their place by key and submission.
    item.opaque = kind == Kind::GEOMETRY || kind == Kind::MESH ? item.style.material->IsOpaque() : false;
    item.showShape = showingShape;
    item.stencil = maskLevel;
    item.clip = clipStack.empty() ? std::int16_t{-1} : clipStack.back();
    item.firstIndex = static_cast<std::uint32_t>(indices.size());
    return item;
}

// Reserves corners for the caller to fill and writes the indices itself. With 8 vertices present,
// the first quad gets indices 8, 9, 10, 10, 11, 8. The span points into the vertex array, so a
// later addition may leave it dangling.
std::span<BatchVertex> DrawList::AddQuads(const DrawStyle& style, SortKey key, int quads) {
    if (quads <= 0) return {};
    const Kind kind = writingMask ? Kind::MASK_WRITE : Kind::GEOMETRY;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(indices.size());
    vertices.resize(vertices.size() + static_cast<std::size_t>(quads) * 4);
    for (int quad = 0; quad < quads; ++quad) {
        const std::uint32_t corner = base + static_cast<std::uint32_t>(quad) * 4;
        for (const std::uint32_t offset : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(corner + offset);
    }
    const auto added = static_cast<std::uint32_t>(indices.size()) - firstIndex;
    // Draws that follow each other with one style and key extend one item: fewer to sort.
    if (!items.empty()) {
        Item& last = items.back();
        // Extending needs the last item's indices to end where the new ones begin. An item from
        // PopMask fails this by its kind, as it points back at the indices of an earlier shape.
        if (last.kind == kind && last.key == key && last.firstIndex + last.indexCount == firstIndex &&
            last.style.material == (style.material ? style.material : Material::DefaultSprite().get()) &&
            last.style.values == style.values && last.style.texture == style.texture && last.stencil == maskLevel &&
            last.clip == (clipStack.empty() ? -1 : clipStack.back())) {
            last.indexCount += added;
            return {vertices.data() + base, static_cast<std::size_t>(quads) * 4};
        }
    }
    Item& item = NewItem(style, key, kind);
    // The indices were pushed before NewItem ran, so the start it recorded lies past them and is
    // put back here.
    item.firstIndex = firstIndex;
    item.indexCount = added;
    return {vertices.data() + base, static_cast<std::size_t>(quads) * 4};
}

void DrawList::AddTriangles(const DrawStyle& style, SortKey key, std::span<const BatchVertex> added,
                            std::span<const std::uint32_t> triangleIndices) {
    if (added.empty() || triangleIndices.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The indices are checked before anything is stored, so a rejected call leaves the list as it
    // was.
    for (const auto index : triangleIndices)
        if (index >= added.size()) {
            LogError("$Graphics# triangle index {} is past its {} vertices", index, added.size());
            return;
        }
    Item& item = NewItem(style, key, writingMask ? Kind::MASK_WRITE : Kind::GEOMETRY);
    vertices.insert(vertices.end(), added.begin(), added.end());
    // Indices beyond the last whole triangle are dropped: 7 indices give 7 / 3 * 3 = 6.
    const std::size_t whole = triangleIndices.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; ++i) indices.push_back(base + triangleIndices[i]);
    item.indexCount = static_cast<std::uint32_t>(whole);
}

void DrawList::AddMesh(const Mesh& mesh, const glm::mat4& model, const DrawStyle& style, SortKey key,
                       std::span<const glm::mat4> joints) {
    DrawStyle meshStyle = style;
    // The default for meshes is set before NewItem, which would otherwise put the sprite material
    // in the empty place.
    if (!meshStyle.material) meshStyle.material = Material::DefaultUnlit().get();
    Item& item = NewItem(meshStyle, key, Kind::MESH);
    // The mesh is kept by address and must live until the list is drawn. The model matrix and the
    // joints are copied, so the caller's own may go after the call.
    item.mesh = &mesh;
    item.matrix = static_cast<std::uint32_t>(matrices.size());
    matrices.push_back(model);
    item.firstJoint = static_cast<std::uint32_t>(jointMatrices.size());
    item.jointCount = static_cast<std::uint32_t>(joints.size());
    jointMatrices.insert(jointMatrices.end(), joints.begin(), joints.end());
}

// When in doubt the answer is false, which costs only a needless draw. Another shader might ignore
// the corner alpha, an OPAQUE blend would write the clear texel over what is there, and a mask's
// shape counts even when it is invisible.
bool DrawList::ShowsNothing(const DrawStyle& style, glm::u8vec4 color) const {
    if (color.a != 0 || writingMask) return false;
    const Material* material = style.material ? style.material : Material::DefaultSprite().get();
    const Shader* shader = material ? material->GetShader().get() : nullptr;
    return shader && shader == Material::DefaultSprite()->GetShader().get() && material->Blend() != BlendMode::OPAQUE &&
           !material->DepthWrite();
}

// Stores the rectangle already cut by the one around it, so each item needs only one clip number.
// Inside (0, 0, 10, 10), pushing (5, 5, 20, 8) stores (5, 5, 10, 8).
void DrawList::PushClip(const glm::vec4& worldRect) {
    glm::vec4 rect = worldRect;
    if (!clipStack.empty()) {
        const glm::vec4& outer = clips[static_cast<std::size_t>(clipStack.back())];
        rect = {std::max(rect.x, outer.x), std::max(rect.y, outer.y), std::min(rect.z, outer.z),
                std::min(rect.w, outer.w)};
    }
    clips.push_back(rect);
    clipStack.push_back(static_cast<std::int16_t>(clips.size() - 1));
}

// Only the stack shrinks. The rectangle stays in clips, because items already added refer to it by
// number until Clear.
void DrawList::PopClip() {
    if (!clipStack.empty()) clipStack.pop_back();
}

void DrawList::BeginMask(bool showShape) {
    if (writingMask) {
        LogError("$Graphics# a mask began inside another mask's shape");
        return;
    }
    // The level is a byte, and the shape's erase uses level + 1 as its reference. Starting from at
    // most 254 keeps that sum within 255.
    if (maskLevel == 255) {
        LogError("$Graphics# masks nest deeper than 255");
        return;
    }
    writingMask = true;
    showingShape = showShape;
    // The shape's items begin here; the end is filled in by EndMaskShape.
    maskStack.push_back({items.size(), items.size()});
}

void DrawList::EndMaskShape() {
    if (!writingMask) return;
    writingMask = false;
    showingShape = false;
    maskStack.back().endItem = items.size();
    // Raised only after the shape is complete: the shape is written at the outer level and what
    // follows is tested against the new one.
    ++maskLevel;
}

void DrawList::PopMask() {
    // A shape still open is closed first, so that its end and the level are right for the steps
    // below.
    if (writingMask) EndMaskShape();
    if (maskStack.empty()) return;
    const MaskFrame frame = maskStack.back();
    maskStack.pop_back();
    --maskLevel;
    // The same shape again lowers the stencil where it rose, so that a later mask at this level starts clean.
    for (std::size_t i = frame.firstItem; i < frame.endItem; ++i) {
        // A copy, not a reference: NewItem appends to the same vector and may move it. The loop
        // still ends, because endItem was fixed before these items were added.
        const Item shape = items[i];
        Item& erase = NewItem(shape.style, shape.key, Kind::MASK_ERASE);
        erase.firstIndex = shape.firstIndex;
        erase.indexCount = shape.indexCount;
        erase.stencil = shape.stencil;
        erase.showShape = false;
    }
}

// Tells whether two neighbours in drawing order can share one call. Sort keys are left out on
// purpose: the indices are already laid out in order, so draws of different layers may join
// without changing what covers what.
bool DrawList::Mergeable(const Item& a, const Item& b) const {
    if (a.kind != b.kind || a.kind == Kind::MESH || a.stencil != b.stencil || a.clip != b.clip ||
        a.showShape != b.showShape || a.style.material != b.style.material || a.style.texture != b.style.texture ||
        a.style.receiveShadows != b.style.receiveShadows)
        return false;
    if (a.style.values == b.style.values) return true;
    // Values are compared by content, with null and empty counting as the same. The run then draws
    // with the values of its first item.
    const bool aEmpty = !a.style.values || a.style.values->Empty();
    const bool bEmpty = !b.style.values || b.style.values->Empty();
    if (aEmpty || bEmpty) return aEmpty && bEmpty;
    return *a.style.values == *b.style.values;
}

// Sends the batched vertices and the ordered indices to GL. It makes the buffers first when there
// are none or they have gone stale.
void DrawList::Upload() {
    if (!buffers->objects.Made() || buffers->objects.Stale()) buffers->Make();
    buffers->objects.Bind();
    const std::size_t vertexBytes = vertices.size() * sizeof(BatchVertex);
    if (vertexBytes > buffers->vertexCapacity) {
        // Storage at least doubles when it must grow, so a slowly rising frame size rarely
        // reallocates. With 1000 bytes held, a need of 1200 gives 2000, and a need of 5000 gives
        // 5000.
        buffers->vertexCapacity = std::max(vertexBytes, buffers->vertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffers->vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (vertexBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    const std::size_t indexBytes = drawIndices.size() * sizeof(std::uint32_t);
    if (indexBytes > buffers->indexCapacity) {
        buffers->indexCapacity = std::max(indexBytes, buffers->indexCapacity * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffers->indexCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (indexBytes)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), drawIndices.data());
    gl::Check("batch upload");
}

std::uint64_t DrawList::Signature() const {
    std::uint64_t hash = DIGEST_START;
    hash = Digest(hash, std::span<const BatchVertex>(vertices));
    hash = Digest(hash, std::span<const std::uint32_t>(indices));
    hash = Digest(hash, std::span<const glm::mat4>(matrices));
    hash = Digest(hash, std::span<const glm::mat4>(jointMatrices));
    hash = Digest(hash, std::span<const glm::vec4>(clips));
    for (const Item& item : items) {
        // Materials, values, textures and meshes enter by address, so a signature means something
        // only within one run of the program. Copying the fields into arrays of one type also
        // keeps an item's padding bytes out of the hash.
        const std::uintptr_t identity[] = {
            reinterpret_cast<std::uintptr_t>(item.style.material), reinterpret_cast<std::uintptr_t>(item.style.values),
            reinterpret_cast<std::uintptr_t>(item.style.texture), reinterpret_cast<std::uintptr_t>(item.mesh)};
        // A mesh keeps its address when its corners change, but not its version.
        const std::int64_t shape[] = {
            item.key.layer,  item.key.order,  static_cast<int>(item.kind),
            item.showShape,  item.stencil,    item.clip,
            item.firstIndex, item.indexCount, item.matrix,
            item.firstJoint, item.jointCount, item.mesh ? static_cast<std::int64_t>(item.mesh->Version()) : 0};
        hash = Digest(hash, identity, sizeof identity);
        hash = Digest(hash, shape, sizeof shape);
    }
    return hash;
}

void DrawList::Draw(const ViewUniforms& view, const Shader* replacement) {
    if (writingMask) EndMaskShape();
    if (items.empty()) return;

    // Solid meshes go nearest first, so that what they hide is never shaded; everything else solid comes before them
    // in the order given.
    for (Item& item : items)
        item.depth = item.opaque && item.kind == Kind::MESH ? (view.view * matrices[item.matrix][3]).z : -INFINITY;
    sorted.resize(items.size());
    for (std::uint32_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    // Numbers are sorted instead of the larger items. The sequence settles every tie, which
    // std::sort needs here because it does not keep equal elements in their order.
    std::sort(sorted.begin(), sorted.end(), [this](std::uint32_t left, std::uint32_t right) {
        const Item& a = items[left];
        const Item& b = items[right];
        if (a.opaque != b.opaque) return a.opaque;
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        if (a.opaque && a.depth != b.depth) return a.depth < b.depth;
        return a.sequence < b.sequence;
    });

    // Lay the indices out in drawing order, so that each run of mergeable draws is one range.
    drawIndices.clear();
    runs.clear();
    for (const std::uint32_t index : sorted) {
        const Item& item = items[index];
        if (item.kind == Kind::MESH) {
            // A mesh brings its own index buffer, so its run carries no range and always stands
            // alone.
            runs.push_back({&item, 0, 0});
            continue;
        }
        if (item.indexCount == 0) continue;
        const auto first = static_cast<std::uint32_t>(drawIndices.size());
        drawIndices.insert(drawIndices.end(), indices.begin() + item.firstIndex,
                           indices.begin() + item.firstIndex + item.indexCount);
        if (!runs.empty() && runs.back().item->kind != Kind::MESH && Mergeable(*runs.back().item, item) &&
            runs.back().firstIndex + runs.back().indexCount == first) {
            // The indices were just appended behind those of the last run, so a larger count is
            // enough to take them in.
            runs.back().indexCount += item.indexCount;
        } else {
            runs.push_back({&item, first, item.indexCount});
        }
    }
    Upload();
    DrawRuns(view, replacement);
}

void DrawList::DrawRuns(const ViewUniforms& view, const Shader* replacement) {
    // The program and the item whose values were bound last. They let neighbouring runs skip
    // uniforms that are already in place.
    const ShaderProgram* program = nullptr;
    const Item* bound = nullptr;
    const KeywordSet globals = Shader::GlobalKeywords();
    KeywordSet skinned;
    skinned.Set("SKINNED", true);
    device::SetViewport(view.viewport);
    const glm::ivec2 targetSize = Graphics::TargetSize();

    for (const Run& run : runs) {
        const Item& item = *run.item;
        const Material& material = *item.style.material;
        const Shader* shader = replacement ? replacement : material.GetShader().get();
        if (!shader) continue;
        KeywordSet keywords = item.jointCount ? material.Keywords() | globals | skinned : material.Keywords() | globals;
        // The SHADOWS keyword may come from the globals or the material, so it is switched off
        // after both are joined.
        if (!item.style.receiveShadows) keywords.Set("SHADOWS", false);
        const ShaderProgram* next = shader->Program(keywords);
        if (!next) continue;

        device::Pipeline pipeline;
        pipeline.blend = material.Blend();
        pipeline.depthTest = material.DepthTest();
        pipeline.depthWrite = material.DepthWrite();
        pipeline.cull = material.Cull();
        switch (item.kind) {
            case Kind::GEOMETRY:
            case Kind::MESH:
                // At level 0 there is no mask around the draw and the stencil is left off; deeper,
                // it shows only where the stencil equals its level.
                pipeline.stencil =
                    item.stencil ? device::Stencil{device::StencilMode::TEST, item.stencil} : device::Stencil{};
                break;
            case Kind::MASK_WRITE:
                pipeline.stencil = {device::StencilMode::INCREMENT, item.stencil};
                // An invisible shape still raises the stencil; only its colour is held back. Depth
                // is never written, so the shape cannot hide the content drawn inside it.
                pipeline.colorWrite = item.showShape;
                pipeline.depthWrite = false;
                break;
            case Kind::MASK_ERASE:
                // The erase looks for the level the shape produced. A shape at level 0 increments
                // with reference 0, its content tests for 1, and the erase decrements with
                // reference 1, back to 0.
                pipeline.stencil = {device::StencilMode::DECREMENT, static_cast<std::uint8_t>(item.stencil + 1)};
                pipeline.colorWrite = false;
                pipeline.depthWrite = false;
                break;
        }
        device::SetPipeline(pipeline);

        if (item.clip >= 0) {
            PixelRect scissor = ScissorOf(clips[static_cast<std::size_t>(item.clip)], view);
            // The device has one scissor, so the clip and the view's own rectangle must be
            // combined; setting one after the other would keep only the last.
            if (view.scissor) scissor = Overlap(scissor, *view.scissor);
            device::SetScissor(&scissor);
        } else {
            device::SetScissor(view.scissor ? &*view.scissor : nullptr);
        }

        if (next != program) {
            program = next;
            // In GL, uniforms belong to the program, so values bound under the previous one do not
            // count for this one.
            bound = nullptr;
            device::UseProgram(program->Handle());
            ShaderProgram::Set(program->viewProjection, view.viewProjection);
            ShaderProgram::Set(program->view, view.view);
            ShaderProgram::Set(program->projection, view.projection);
            ShaderProgram::Set(program->time, view.time);
            ShaderProgram::Set(program->screenSize, glm::vec4(targetSize.x, targetSize.y, 0, 0), UniformType::VEC2);
        }
        if (!bound || bound->style.material != item.style.material || bound->style.texture != item.style.texture ||
            bound->style.values != item.style.values) {
            BindMaterialValues(*program, material, item.style.values, item.style.texture);
            bound = &item;
        }

        if (item.kind == Kind::MESH) {
            if (!item.mesh->Bind()) continue;
            ShaderProgram::Set(program->model, matrices[item.matrix]);
            if (item.jointCount)
                ShaderProgram::Set(program->joints, jointMatrices.data() + item.firstJoint,
                                   static_cast<int>(item.jointCount));
            device::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.mesh->IndexCount()), GL_UNSIGNED_INT, 0);
            continue;
        }
        // Batched corners are already in world space, so the model matrix is the identity. It is
        // set for each run because a mesh may have left its own matrix in the program.
        ShaderProgram::Set(program->model, glm::mat4(1));
        // Drawing a mesh binds the mesh's own buffers, so the batch's vertex array has to be bound
        // again.
        device::BindVertexArray(buffers->objects.VertexArray());
        // GL takes the offset in bytes: a run starting at index 300 begins at byte 1200.
        device::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                             run.firstIndex * sizeof(std::uint32_t));
    }
    // GL's scissor also limits clears, so none is left set for whoever draws next.
    device::SetScissor(nullptr);
}

} // namespace engine
