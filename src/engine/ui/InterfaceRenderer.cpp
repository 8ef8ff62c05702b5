/*
 * Walks a canvas's node tree, turns its graphics, labels, masks and clips into a draw list, and
 * draws that list or a stored picture of it. Visit goes depth first, a node's own graphics before
 * its children, and gives each draw a sort key worked out from the boxes placed so far. Draws that
 * do not overlap can share a depth, while an overlapping draw with another material or texture
 * goes above. The boxes, mask stack, vertex buffer and list are members reused for each canvas, so
 * one canvas must be finished before the next begins.
 */
#include "engine/ui/InterfaceRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextPages.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/FontSet.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A subtree fainter than this is not drawn at all.
constexpr float INVISIBLE = 1.0f / 512.0f;

glm::vec3 Place(const glm::mat4& toWorld, glm::vec2 local) {
    return glm::vec3(toWorld * glm::vec4(local, 0, 1));
}

// The bounds, low and high corners in world units, of a node's rectangle; an empty box for a node without one.
glm::vec4 WorldBounds(const Node& node) {
    // Starting from inverted infinities lets the first corner set both bounds. Without a rectangle
    // the box stays inverted, and DepthOver finds that it overlaps nothing.
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    if (const auto* transform = node.GetComponent<RectTransform>())
        for (const glm::vec3& corner : transform->WorldCorners()) {
            low = glm::min(low, glm::vec2(corner));
            high = glm::max(high, glm::vec2(corner));
        }
    return {low, high};
}

glm::u8vec4 Faded(glm::u8vec4 color, float alpha) {
    // Only the alpha channel fades: 128 at a fade of 0.5 becomes 64.
    color.a = static_cast<std::uint8_t>(std::nearbyint(float(color.a) * alpha));
    return color;
}

} // namespace

InterfaceRenderer::InterfaceRenderer() = default;
InterfaceRenderer::~InterfaceRenderer() = default;

InterfaceRenderer& InterfaceRenderer::Shared() {
    static InterfaceRenderer renderer;
    return renderer;
}

void InterfaceRenderer::Collect(Canvas& canvas, DrawList& into) {
    placed.clear();
    maskDepths.clear();
    Visit(canvas.GetNode(), 1, into);
}

// Finds the lowest depth that keeps the draw above what it covers. Over a background at depth 1,
// an icon with another texture gets depth 2; a second icon with the same texture that overlaps the
// first also stays at 2. Each draw is compared with all boxes placed before it, so the cost grows
// with the square of their number.
int InterfaceRenderer::DepthOver(const Placed& draw) const {
    int depth = 1;
    const glm::vec4& box = draw.box;
    for (const Placed& other : placed) {
        // Boxes that merely touch along an edge do not count as overlapping.
        if (box.x >= other.box.z || other.box.x >= box.z || box.y >= other.box.w || other.box.y >= box.w) continue;
        const bool same = other.material == draw.material && other.texture == draw.texture && other.text == draw.text;
        depth = std::max(depth, other.depth + (same ? 0 : 1));
    }
    return depth;
}

SortKey InterfaceRenderer::Key(const glm::vec4& box, bool text, const void* material, const void* texture) {
    // Draws inside a mask stay with it, in order.
    if (!maskDepths.empty()) return {0, maskDepths.back() * 2};
    Placed draw{box, 0, material, texture, text};
    draw.depth = DepthOver(draw);
    placed.push_back(draw);
    // Each depth has two slots, the even one for meshes and the odd one for text: at depth 2 a
    // mesh gets 4 and text gets 5, so text comes after the meshes of its depth.
    return {0, draw.depth * 2 + (text ? 1 : 0)};
}

void InterfaceRenderer::Draw(Canvas& canvas) {
    list.Clear();
    Collect(canvas, list);
    if (list.Empty()) return;
    const CameraView camera = canvas.View();
    ViewUniforms view;
    view.view = camera.View();
    view.projection = camera.Projection();
    view.viewProjection = camera.ViewProjection();
    view.viewport = camera.Viewport();
    // When no picture can be used, the call returns false and the list is drawn directly.
    if (canvas.CachesDrawing() && canvas.Mode() == CanvasMode::SCREEN && DrawFromPicture(canvas, view)) return;
    list.Draw(view);
}

bool InterfaceRenderer::DrawFromPicture(Canvas& canvas, const ViewUniforms& view) {
    const glm::ivec2 size = Graphics::TargetSize();
    Canvas::Picture& picture = canvas.picture;
    // The picture is copied texel for texel, so it must have exactly the target's size. A new one
    // starts with signature 0, which marks it as not yet drawn.
    if (!picture.target || picture.target->Size() != size) {
        picture.target = RenderTexture::Create(size);
        picture.signature = 0;
    }
    if (!picture.target) return false;
    std::uint64_t signature = list.Signature();
    // The camera matrices, viewport and target size are mixed into the list's signature, so a
    // moved view or a resize redraws the picture even when the draws are the same.
    const glm::mat4 placement[] = {view.view, view.projection};
    const int frame[] = {view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height, size.x, size.y};
    for (const auto& bytes : {std::span<const std::byte>(std::as_bytes(std::span(placement))),
                              std::span<const std::byte>(std::as_bytes(std::span(frame)))})
        for (const std::byte byte : bytes)
            signature = (signature ^ std::to_integer<std::uint64_t>(byte)) * 1099511628211ull;
    // Zero means "not drawn", so a signature that happens to come out as 0 forces a redraw instead
    // of matching an empty picture.
    if (picture.signature != signature || signature == 0) {
        // The current target is remembered and put back, since the copy below must land there. The
        // picture is cleared to full transparency so that places without interface let the scene
        // show through.
        RenderTexture* screen = Graphics::Target();
        Graphics::SetTarget(picture.target.get());
        const glm::vec4 clear(0);
        Graphics::Clear(&clear, true, true);
        list.Draw(view);
        Graphics::SetTarget(screen);
        picture.signature = signature;
    }
    // Premultiplied, texel for texel: the copy lays over the screen what drawing would have.
    static const std::shared_ptr<Material> copy = Material::Create("screen/copy", "canvas picture");
    if (!copy) return false;
    FullScreenPass::Draw(*copy, picture.target->ColorTexture().get());
    return true;
}

void InterfaceRenderer::DrawAll() {
    for (Canvas* canvas : Canvas::DrawOrder())
        if (canvas->IsActiveAndEnabled()) Draw(*canvas);
}

void InterfaceRenderer::Visit(Node& node, float alpha, DrawList& into) {
    if (!node.ActiveInHierarchy()) return;
    const Mask* mask = nullptr;
    const RectMask* rectMask = nullptr;
    // Groups and masks are gathered before anything is drawn, so a group listed after a graphic on
    // the same node still fades it. Since alpha is passed by value, the fade reaches this node and
    // its subtree but not its siblings.
    for (const auto& component : node.Components()) {
        if (!component->Enabled() || component->IsDestroyed()) continue;
        // Under a parent fade of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores parent
        // groups.
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
            alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        if (const auto* found = dynamic_cast<const Mask*>(component.get())) mask = found;
        if (const auto* found = dynamic_cast<const RectMask*>(component.get())) rectMask = found;
    }
    // This return must stay ahead of the clip and mask calls below, or they would be left open
    // without their matching pops.
    if (alpha < INVISIBLE) return;

    const glm::mat4& toWorld = node.LocalToWorld();
    if (rectMask) into.PushClip(WorldBounds(node));
    glm::vec4 maskBox{0};
    if (mask) {
        // The outermost mask takes a depth from its box; a nested one inherits that depth, because
        // everything inside a mask shares one order. The renderer's own address serves as the
        // material, which no graphic shares, and the extra 1 lifts the mask above earlier masks,
        // which would otherwise count as the same kind.
        maskBox = WorldBounds(node);
        // A mask and its contents draw in order, above everything they cover.
        maskDepths.push_back(maskDepths.empty() ? DepthOver({maskBox, 0, this, nullptr, false}) + 1
                                                : maskDepths.back());
        into.BeginMask(mask->ShowGraphic());
    }
    // Between BeginMask and EndMaskShape the node's own graphics form the mask's shape, so on a
    // mask node even a fully transparent graphic is emitted. The children follow after the shape
    // is closed.
    for (const auto& component : node.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->Enabled() || graphic->IsDestroyed()) continue;
        // An invisible graphic (a touch area) still takes taps but draws nothing.
        if (graphic->GetColor().a <= 0 && !mask) continue;
        if (auto* label = dynamic_cast<Label*>(graphic))
            EmitText(*label, toWorld, alpha, into);
        else
            EmitMesh(*graphic, toWorld, alpha, into);
    }
    if (mask) into.EndMaskShape();
    for (const auto& child : node.Children()) Visit(*child, alpha, into);
    if (mask) {
        into.PopMask();
        const int depth = maskDepths.back();
        maskDepths.pop_back();
        // Draws inside a mask are not placed one by one. The outermost mask records a single box
        // for all of them, so later draws that overlap it go above the whole group.
        if (maskDepths.empty()) placed.push_back({maskBox, depth, this, nullptr, false});
    }
    if (rectMask) into.PopClip();
}

void InterfaceRenderer::EmitMesh(Graphic& graphic, const glm::mat4& toWorld, float alpha, DrawList& into) {
    const UiMesh& mesh = graphic.Mesh();
    if (mesh.Empty()) return;
    vertices.clear();
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    for (const UiVertex& vertex : mesh.Vertices()) {
        // Vertices are moved to world units here, and the bounds come from the mesh itself, so a
        // mesh that reaches beyond its rectangle still counts fully in the overlap test.
        const glm::vec3 at = Place(toWorld, vertex.position);
        low = glm::min(low, glm::vec2(at));
        high = glm::max(high, glm::vec2(at));
        vertices.push_back({at, vertex.uv, Faded(vertex.color, alpha), {0, 0, 0, 0}, vertex.uv1});
    }
    DrawStyle style;
    // A graphic without a texture gets the white one, which leaves its vertex colours as they are.
    style.texture = graphic.MainTexture() ? graphic.MainTexture() : Texture::White().get();
    if (const auto* image = dynamic_cast<const Image*>(&graphic); image && image->GetMaterial())
        style.material = image->GetMaterial().get();
    into.AddTriangles(style, Key({low, high}, false, style.material, style.texture), vertices, mesh.Indices());
}

void InterfaceRenderer::EmitText(Label& label, const glm::mat4& toWorld, float alpha, DrawList& into) {
    if (Label::Fonts().Empty()) return;
    const TextLayout& layout = label.Layout();
    const glm::vec2 origin = label.Transform().Rect().Min();
    // A negative limit means that every character is visible.
    const std::uint32_t visible =
        label.MaxVisibleCharacters() < 0 ? layout.CharacterCount() : std::uint32_t(label.MaxVisibleCharacters());
    const auto tint = static_cast<std::uint8_t>(std::nearbyint(alpha * 255.0f));
    // The text's box, widened by the reach of outlines and shadows.
    const glm::vec4 bounds = layout.Bounds();
    const float reach = layout.FontSize() * atlas::SPREAD_EM * 2;
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    // All four corners are transformed, because on a rotated label any of them may be the
    // outermost.
    for (const glm::vec2 corner :
         {glm::vec2(bounds.x - reach, bounds.y - reach), glm::vec2(bounds.z + reach, bounds.y - reach),
          glm::vec2(bounds.x - reach, bounds.w + reach), glm::vec2(bounds.z + reach, bounds.w + reach)}) {
        const glm::vec3 at = Place(toWorld, origin + corner);
        low = glm::min(low, glm::vec2(at));
        high = glm::max(high, glm::vec2(at));
    }
    // The address of the shared font set serves as the material, so overlapping labels count as
    // the same kind and can share a depth.
    const SortKey textKey = Key({low, high}, true, &Label::Fonts(), nullptr);
    // Outside a mask the text's order is odd, and one less is the mesh slot of the same depth:
    // text at 7 puts its pictures at 6, beneath it. Inside a mask all draws share one order, and
    // subtracting would move the pictures ahead of the mask's own draws.
    const SortKey spriteKey{textKey.layer, textKey.order - (maskDepths.empty() ? 1 : 0)};
    // Layout positions are relative to the rectangle's low corner, so the origin is added here
    // through the matrix and for the inline pictures by hand.
    TextPages::For(Label::Fonts().Atlas())
        .Emit(into, textKey, layout, toWorld * glm::translate(glm::mat4(1), glm::vec3(origin, 0)),
              TextMaterials::Standard(), {255, 255, 255, tint}, visible);

    const auto& sprites = label.InlineSprites();
    const auto quads = layout.VisibleSprites(visible);
    // Quads and sprites are paired by index up to the shorter list; a null sprite leaves a gap and
    // does not shift the rest.
    for (std::size_t i = 0; i < quads.size() && i < sprites.size(); ++i) {
        const Sprite* sprite = sprites[i].get();
        if (!sprite) continue;
        DrawStyle style;
        style.texture = sprite->texture.get();
        const auto corners = into.AddQuads(style, spriteKey, 1);
        const glm::vec4& r = quads[i].rect;
        // Inline pictures keep their own colours; only the label's fade applies.
        const glm::u8vec4 color = Faded({255, 255, 255, quads[i].color.a}, alpha);
        const glm::vec4& uv = sprite->uv;
        // The corners go round the rectangle, with positions and texture coordinates in the same
        // order; swapping one without the other would twist or flip the picture.
        corners[0] = {Place(toWorld, origin + glm::vec2(r.x, r.y)), {uv.x, uv.y}, color, {0, 0, 0, 0}};
        corners[1] = {Place(toWorld, origin + glm::vec2(r.z, r.y)), {uv.z, uv.y}, color, {0, 0, 0, 0}};
        corners[2] = {Place(toWorld, origin + glm::vec2(r.z, r.w)), {uv.z, uv.w}, color, {0, 0, 0, 0}};
        corners[3] = {Place(toWorld, origin + glm::vec2(r.x, r.w)), {uv.x, uv.w}, color, {0, 0, 0, 0}};
    }
}

} // namespace engine
