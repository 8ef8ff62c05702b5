/*
 * Fits root canvases to the window, converts between window pixels and world points, and keeps the
 * lists that order canvases for taps and drawing. All canvases share one screen record whose
 * version tells each of them when to refit. Enabling a root canvas enters it in the lists and may
 * register a screen pass; disabling undoes both. UpdateLayout places the canvas first, since
 * placing can itself ask for the layout rebuild that follows.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Interface.h"
#include "engine/ui/InterfaceRenderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Screen {
    glm::ivec2 size{540, 960};
    std::optional<glm::ivec4> safeArea;
    // Starts at 1 so that a canvas's placedVersion of 0 means not yet placed.
    std::uint64_t version = 1;
    std::vector<Canvas*> hitOrder;
    std::vector<Canvas*> drawOrder;
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

} // namespace

ENGINE_ENUM(CanvasMode, SCREEN, WORLD);

void Canvas::Describe(Description<Canvas>& type) {
    type.Property("mode", &Canvas::Mode, &Canvas::SetMode);
    type.Property("sortOrder", &Canvas::SortOrder, &Canvas::SetSortOrder);
    type.Property("depth", &Canvas::Depth, &Canvas::SetDepth);
    type.Field("camera", &Canvas::camera);
    type.Property("cachesDrawing", &Canvas::CachesDrawing, &Canvas::SetCachesDrawing);
}
ENGINE_REGISTER(Canvas);

void Canvas::SetMode(CanvasMode value) {
    mode = value;
    // No screen version is 0, so Place fits the canvas again even if the window has not changed.
    placedVersion = 0;
    Place();
    Sort();
}

void Canvas::SetSortOrder(int value) {
    sortOrder = value;
    Sort();
    // The pass got its depth when it was added, so it is removed and added again to take the new
    // order.
    if (screenPass >= 0) {
        SetDrawn(false);
        SetDrawn(true);
    }
}

// Defined here, where RenderTexture is a complete type, because destroying the unique_ptr needs
// it.
Canvas::Picture::Picture() = default;
Canvas::Picture::~Picture() = default;

void Canvas::SetCachesDrawing(bool value) {
    cachesDrawing = value;
    if (!value) picture.target.reset();
}

void Canvas::SetDepth(float value) {
    depth = value;
    if (screenPass >= 0) {
        SetDrawn(false);
        SetDrawn(true);
    }
}

Camera* Canvas::GetCamera() const {
    return camera.Get();
}
void Canvas::SetCamera(Camera* value) {
    camera = value;
}

void Canvas::SetDrawn(bool drawn) {
    if (!drawn) {
        // A screenPass of -1 means none is registered, which makes repeated calls in either
        // direction harmless.
        if (screenPass >= 0) RenderSystem::RemoveScreenPass(screenPass);
        screenPass = -1;
        return;
    }
    if (screenPass >= 0) return;
    // Canvases of one depth draw by their sort order.
    constexpr float SORT_STEP = 1e-4f;
    const Ref<Canvas> self(this);
    // The callback tests the reference and the enabled state at each draw rather than relying on
    // the canvas still being there. Depth 10 with sort order 3 gives 10.0003, so the sort order
    // decides only between canvases of nearly equal depth; an order of 10000 would amount to a
    // whole step of depth.
    screenPass = RenderSystem::AddScreenPass(
        [self] {
            if (self && self->IsActiveAndEnabled()) InterfaceRenderer::Shared().Draw(*self);
        },
        depth + float(sortOrder) * SORT_STEP);
}

float Canvas::PixelsPerUnit() const {
    if (mode == CanvasMode::SCREEN) return fit.scale;
    // A world canvas: how many pixels one unit at its centre covers on its camera's screen.
    const glm::vec3 centre = GetNode().Position();
    // Going through the node's transform brings in its scale and rotation, and the projection adds
    // the effect of distance.
    const glm::vec3 right = GetNode().TransformPoint({1, 0, 0});
    return glm::length(WorldToScreen(right) - WorldToScreen(centre));
}

CameraView Canvas::View() const {
    // An assigned camera takes precedence over the view given by SetWorldView.
    if (mode == CanvasMode::WORLD) return camera ? camera->View() : worldView;
    Lens lens;
    lens.kind = ProjectionKind::ORTHOGRAPHIC;
    // The orthographic size is half the visible height, hence the 0.5.
    lens.orthographicSize = fit.size.y * WORLD_UNITS_PER_UNIT * 0.5f;
    lens.nearPlane = 0;
    lens.farPlane = 2 * VIEW_DEPTH;
    // The eye stands VIEW_DEPTH before the canvas and the far plane is twice that away, so the
    // canvas lies midway in the visible range.
    const glm::vec3 eye = GetNode().Position() - glm::vec3(0, 0, VIEW_DEPTH);
    return CameraView(eye, glm::quat(1, 0, 0, 0), lens,
                      {fit.viewport.x, fit.viewport.y, fit.viewport.z, fit.viewport.w});
}

glm::ivec4 Canvas::Viewport() const {
    if (mode == CanvasMode::SCREEN) return fit.viewport;
    const PixelRect rect = View().Viewport();
    return {rect.x, rect.y, rect.width, rect.height};
}

bool Canvas::ScreenRay(glm::vec2 pixel, glm::vec3& origin, glm::vec3& direction) const {
    const glm::ivec4 view = Viewport();
    if (view.z <= 0 || view.w <= 0) return false;
    // The far edges count as inside, which lets through the pixels that ScreenToWorld clamps onto
    // them.
    if (pixel.x < view.x || pixel.y < view.y || pixel.x > view.x + view.z || pixel.y > view.y + view.w) return false;
    const Ray ray = View().ScreenPointToRay(pixel);
    origin = ray.origin;
    direction = ray.direction;
    return true;
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
    return glm::vec2(View().WorldToScreen(world));
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 pixel) const {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec2 local{0};
    const glm::ivec4 view = Viewport();
    // A pixel outside the viewport is moved to its nearest edge. If there is still no ray, or it
    // misses the canvas's plane, the node's own position is the answer.
    pixel = glm::clamp(pixel, glm::vec2(view.x, view.y), glm::vec2(view.x + view.z, view.y + view.w));
    if (!ScreenRay(pixel, origin, direction) || !Transform().WorldRayToLocal(origin, direction, local))
        return GetNode().Position();
    return GetNode().TransformPoint({local, 0});
}

RectTransform& Canvas::Transform() const {
    // Dereferenced without a check: OnCreate makes sure that the component exists.
    return *GetNode().GetComponent<RectTransform>();
}

void Canvas::SetScreenSize(glm::ivec2 pixels) {
    Screen& screen = TheScreen();
    pixels = glm::max(pixels, glm::ivec2(1));
    // Runs before the early return, so the sprite scale is set even when the size equals the
    // stored one.
    Sprites::SetScreenPixelsPerUnit(CanvasFit::ForWindow(pixels).scale);
    if (pixels == screen.size) return;
    screen.size = pixels;
    ++screen.version;
}

glm::ivec2 Canvas::ScreenSize() {
    return TheScreen().size;
}

void Canvas::SetSafeArea(glm::ivec4 pixels) {
    TheScreen().safeArea = pixels;
    ++TheScreen().version;
}

glm::ivec4 Canvas::SafeArea() {
    const Screen& screen = TheScreen();
    // Until a safe area is set, the whole screen counts as safe.
    return screen.safeArea.value_or(glm::ivec4(0, 0, screen.size.x, screen.size.y));
}

std::uint64_t Canvas::ScreenVersion() {
    return TheScreen().version;
}

std::span<Canvas* const> Canvas::HitOrder() {
    return TheScreen().hitOrder;
}
std::span<Canvas* const> Canvas::DrawOrder() {
    return TheScreen().drawOrder;
}

Canvas* Canvas::RootOf(const Node& node) {
    Canvas* root = nullptr;
    // Climbs to the top without stopping at the first canvas, so the last one found is the
    // outermost.
    for (const Node* at = &node; at; at = at->Parent())
        if (auto* canvas = at->GetComponent<Canvas>()) root = canvas;
    return root;
}

void Canvas::UpdateLayout() {
    Place();
    if (!layoutDirty) return;
    // Cleared before the rebuild, so that a request made while it runs survives until the next
    // update.
    layoutDirty = false;
    layout::Rebuild(GetNode());
}

void Canvas::OnCreate() {
    // Tests may have reset the asset loaders since the interface was described.
    RegisterRenderAssets();
    // Must come before Place, which dereferences the RectTransform.
    if (!GetNode().GetComponent<RectTransform>()) GetNode().AddComponent<RectTransform>();
    Place();
}

void Canvas::OnEnable() {
    Interface::EnsureLayout();
    // A canvas inside another is part of that one's tree.
    if (RootOf(GetNode()) != this) return;
    if (Interface::Drawing()) SetDrawn(true);
    auto& screen = TheScreen();
    // Enabling again must not enter the canvas twice, as it would then be listed twice for taps
    // and drawing.
    if (std::ranges::find(screen.hitOrder, this) == screen.hitOrder.end()) screen.hitOrder.push_back(this);
    screen.drawOrder.reserve(screen.hitOrder.size());
    layoutDirty = true;
    Sort();
}

void Canvas::OnDisable() {
    SetDrawn(false);
    auto& screen = TheScreen();
    std::erase(screen.hitOrder, this);
    Sort();
}

// The lists hold plain pointers, so the canvas must leave them before it goes. After an earlier
// OnDisable this finds nothing left to remove.
void Canvas::OnDestroy() {
    OnDisable();
}

void Canvas::Place() {
    // World canvases keep their own size, and a nested canvas is left to the layout of its root.
    if (mode != CanvasMode::SCREEN || RootOf(GetNode()) != this) return;
    if (placedVersion == ScreenVersion()) return;
    placedVersion = ScreenVersion();
    fit = CanvasFit::ForWindow(ScreenSize());
    GetNode().SetLocalScale(glm::vec3(WORLD_UNITS_PER_UNIT));
    RectTransform& transform = Transform();
    // With both anchors at one point, the size delta is the full size of the rectangle.
    transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    transform.SetSizeDelta(fit.size);
    layoutDirty = true;
}

void Canvas::Sort() {
    auto& screen = TheScreen();
    const auto before = [](const Canvas* a, const Canvas* b) {
        // Screen 0, world 5 and screen 2 become screen 2, screen 0, world 5 for taps, and the
        // reverse for drawing, so what is drawn last is hit first.
        if (a->mode != b->mode) return a->mode == CanvasMode::SCREEN;
        return a->sortOrder > b->sortOrder;
    };
    // An insertion sort keeps equal canvases in the order they were enabled; there are only a few.
    auto& order = screen.hitOrder;
    // Neighbours swap only when one strictly precedes the other, which is what leaves ties alone.
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
    screen.drawOrder.assign(screen.hitOrder.rbegin(), screen.hitOrder.rend());
}

} // namespace engine
