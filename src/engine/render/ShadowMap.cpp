#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Digest.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Culling.h"
#include "engine/render/DeviceState.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int DEFAULT_RESOLUTION = 1024;
// Casters this far behind the covered square, towards the sun, still throw their shadows into it: the canyon's
// walls stand tall.
constexpr float CASTER_REACH = 80;
// The radius of the covered square grows in steps, so that it stays the same while the camera moves a little.
constexpr float RADIUS_STEP = 2;
// Depth is pushed away from the sun a little more on slopes, which keeps steep faces clean.
constexpr float SLOPE_OFFSET = 2.0f;
constexpr float CONSTANT_OFFSET = 4.0f;
// Shadows fade out over the last fifth of the distance.
constexpr float FADE_SHARE = 0.8f;
constexpr float MIN_FADE = 0.001f;

struct State {
    ShadowQuality quality = ShadowQuality::HARD;
    int resolution = DEFAULT_RESOLUTION;
    std::unique_ptr<RenderTexture> map;
    // Casters that stand still, and those with joints, which move every frame.
    std::unique_ptr<DrawList> list;
    std::unique_ptr<DrawList> moving;
    std::shared_ptr<Shader> caster;
    glm::mat4 sunViewProjection{1};
    // The depth of the casters that stand still, kept while they and the sun's square stay as they are: a frame
    // then copies it and draws only the moving casters over it. `stillKey` names what `still` holds, `lastKey` what
    // stood still in the frame before; a square that moves every frame is drawn afresh each time, as it has to be.
    std::unique_ptr<RenderTexture> still;
    std::uint64_t stillKey = 0;
    std::uint64_t lastKey = 0;
    // What the map holds of `still`: all of it but for `movedOver`, where the moving casters of the last frame
    // were drawn, when `mapKey` is `stillKey`; nothing to go by otherwise.
    std::uint64_t mapKey = 0;
    PixelRect movedOver;
};

State& Shelf() {
    static State state;
    return state;
}

void Release() {
    auto& state = Shelf();
    state.map.reset();
    state.still.reset();
    state.stillKey = state.lastKey = state.mapKey = 0;
    state.list.reset();
    state.moving.reset();
    Shader::RemoveGlobal("shadowMap");
}

/// Sorts the casters into those that stand still and those with joints, and gives the box around the latter.
void CollectCasters(const Node& node, const Camera& camera, RenderContext& still, RenderContext& moving,
                    Bounds& movingBounds) {
    if (!node.ActiveInHierarchy()) return;
    if (camera.Sees(node.Layer()))
        for (const auto& component : node.Components())
            if (auto* renderer = dynamic_cast<Renderer*>(component.get());
                renderer && renderer->IsActiveAndEnabled() && renderer->CastsShadows()) {
                if (const auto* jointed = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
                    movingBounds.Encapsulate(jointed->WorldBounds());
                    renderer->Collect(moving);
                } else {
                    renderer->Collect(still);
                }
            }
    for (const auto& child : node.Children()) CollectCasters(*child, camera, still, moving, movingBounds);
}

/// The texels of a map of `size` that `bounds` covers in the sun's view, a texel to spare all round.
PixelRect TexelsOf(const Bounds& bounds, const glm::mat4& sunViewProjection, glm::ivec2 size) {
    if (bounds.Empty()) return {};
    const Bounds seen = bounds.Transformed(sunViewProjection);
    const glm::vec2 scale = glm::vec2(size) * 0.5f;
    const glm::ivec2 low = glm::max(glm::ivec2(glm::floor((glm::vec2(seen.min) + 1.0f) * scale)) - 1, 0);
    const glm::ivec2 high = glm::min(glm::ivec2(glm::ceil((glm::vec2(seen.max) + 1.0f) * scale)) + 1, size);
    if (high.x <= low.x || high.y <= low.y) return {};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// Copies a rectangle of the depth of `from` into `to`, which is the current target.
void CopyDepth(const RenderTexture& from, const RenderTexture& to, const PixelRect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    device::SetScissor(nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.Framebuffer());
    const int right = rect.x + rect.width, top = rect.y + rect.height;
    glBlitFramebuffer(rect.x, rect.y, right, top, rect.x, rect.y, right, top, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, to.Framebuffer());
}

} // namespace

void ShadowMap::SetQuality(ShadowQuality quality) {
    Shelf().quality = quality;
}

ShadowQuality ShadowMap::Quality() {
    return Shelf().quality;
}

void ShadowMap::SetResolution(int texels) {
    Shelf().resolution = std::clamp(texels, 64, 4096);
}

int ShadowMap::Resolution() {
    return Shelf().resolution;
}

const Texture* ShadowMap::Map() {
    const auto& map = Shelf().map;
    return map ? map->DepthTexture().get() : nullptr;
}

const glm::mat4& ShadowMap::SunViewProjection() {
    return Shelf().sunViewProjection;
}

void ShadowMap::EndCamera() {
    Shader::SetGlobalKeyword("SHADOWS", false);
}

bool ShadowMap::Render(const Camera& camera, const CameraView& view) {
    auto& state = Shelf();
    Shader::SetGlobalKeyword("SHADOWS", false);
    const Light* sun = Light::Sun();
    if (state.quality == ShadowQuality::OFF || !sun || sun->Shadows() == LightShadows::NONE ||
        camera.Projection() != ProjectionKind::PERSPECTIVE || !device::Alive())
        return false;

    const glm::ivec2 size(state.resolution);
    if (!state.map || state.map->Size() != size) {
        device::OnStop(Release);
        // The maps hold only what the scenes gone by cast; a scene without a sun (a level) should not carry them.
        Scenes::OnEmptied(Release);
        state.map = RenderTexture::CreateDepth(size);
        if (!state.map) return false;
    }
    if (!state.list) state.list = std::make_unique<DrawList>();
    if (!state.moving) state.moving = std::make_unique<DrawList>();
    if (!state.caster) state.caster = Shaders::Find("shadow/caster");
    if (!state.caster) return false;

    // The part of the camera's view that receives shadows, and the sphere around it.
    const float nearest = camera.NearPlane();
    const float farthest =
        std::clamp(sun->ShadowDistance(), nearest + 0.01f, std::max(camera.FarPlane(), nearest + 0.01f));
    glm::vec3 corners[8];
    glm::vec3 center(0);
    int corner = 0;
    for (const float distance : {nearest, farthest})
        for (const float x : {0.0f, 1.0f})
            for (const float y : {0.0f, 1.0f}) {
                corners[corner] = view.ViewportToWorld({x, y, distance});
                center += corners[corner++];
            }
    center /= 8.0f;
    float radius = 0;
    for (const auto& point : corners) radius = std::max(radius, glm::length(point - center));
    radius = std::ceil(radius / RADIUS_STEP) * RADIUS_STEP;

    // The sun looks along its forward; its square moves in whole texels across its own view.
    const glm::vec3 towards = sun->TowardsLight();
    const glm::vec3 up = std::abs(towards.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 orientation = glm::lookAtLH(glm::vec3(0), -towards, up);
    const float texel = 2 * radius / static_cast<float>(size.x);
    glm::vec3 inSun = glm::vec3(orientation * glm::vec4(center, 1));
    inSun.x = std::floor(inSun.x / texel) * texel;
    inSun.y = std::floor(inSun.y / texel) * texel;
    const glm::mat4 sunView = glm::translate(glm::mat4(1), glm::vec3(-inSun.x, -inSun.y, -inSun.z)) * orientation;
    const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - CASTER_REACH, radius);
    state.sunViewProjection = projection * sunView;

    const Frustum frustum(state.sunViewProjection);
    const CameraView sunCamera = view; // renderers read only the frustum and the list
    DrawList& list = *state.list;
    DrawList& moving = *state.moving;
    list.Clear();
    moving.Clear();
    RenderContext stillContext{list, sunCamera, camera, 0, &frustum, true};
    RenderContext movingContext{moving, sunCamera, camera, 0, &frustum, true};
    Bounds movingBounds;
    for (const auto& scene : Scenes::Loaded())
        for (const auto& root : scene->Roots())
            CollectCasters(*root, camera, stillContext, movingContext, movingBounds);
    std::uint64_t key = Digest(list.Signature(), &state.sunViewProjection, sizeof state.sunViewProjection);
    key = Digest(key, &size, sizeof size);

    RenderTexture* previous = Graphics::Target();
    ViewUniforms uniforms;
    uniforms.view = sunView;
    uniforms.projection = projection;
    uniforms.viewProjection = state.sunViewProjection;
    uniforms.viewport = {0, 0, size.x, size.y};
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(SLOPE_OFFSET, CONSTANT_OFFSET);
    if (key != state.stillKey && key == state.lastKey) {
        if (!state.still || state.still->Size() != size) state.still = RenderTexture::CreateDepth(size);
        if (state.still) {
            Graphics::SetTarget(state.still.get());
            Graphics::Clear(nullptr, true, false);
            list.Draw(uniforms, state.caster.get());
            state.stillKey = key;
        }
    }
    Graphics::SetTarget(state.map.get());
    if (state.still && key == state.stillKey) {
        // Only where the moving casters were is the map not what stands still; they are drawn only inside their
        // box, so that the next frame knows where to mend.
        CopyDepth(*state.still, *state.map, state.mapKey == key ? state.movedOver : PixelRect{0, 0, size.x, size.y});
        state.mapKey = key;
        state.movedOver = TexelsOf(movingBounds, state.sunViewProjection, size);
        uniforms.scissor = state.movedOver;
    } else {
        Graphics::Clear(nullptr, true, false);
        list.Draw(uniforms, state.caster.get());
        state.mapKey = 0;
    }
    state.lastKey = key;
    if (!uniforms.scissor || uniforms.scissor->width > 0) moving.Draw(uniforms, state.caster.get());
    glDisable(GL_POLYGON_OFFSET_FILL);
    list.Clear();
    moving.Clear();
    Graphics::SetTarget(previous);
    gl::Check("shadow map");

    // From the world to the map's texture coordinates and depth, 0..1.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    Shader::SetGlobalMatrix("shadowMatrix", toTexture * state.sunViewProjection);
    Shader::SetGlobalTexture("shadowMap", state.map->DepthTexture());
    Shader::SetGlobalVector(
        "shadowParams", {std::clamp(sun->ShadowStrength(), 0.0f, 1.0f), texel * std::max(sun->ShadowNormalBias(), 0.0f),
                         farthest * FADE_SHARE, 1 / std::max(farthest - farthest * FADE_SHARE, MIN_FADE)});
    Shader::SetGlobalKeyword("SHADOWS", true);
    return true;
}

} // namespace engine
