/*
 * Draws a frame by walking the cameras, slotting the screen passes between them by depth, then
 * handing the finished picture to whoever asked for a capture. The phase handler made by `Install`
 * drives `RenderFrame`, which calls `RenderCamera` for each camera; that gathers renderers from
 * the loaded scenes into one shared draw list and draws it. Passes, callbacks and device objects
 * sit in one static `Frame` reached through `State()`. The draw list and the empty vertex array
 * are made on first use and dropped when the device stops.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/DeviceState.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fog.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Window.h"

namespace engine {
namespace {

// What lasts between frames, shared by `RenderSystem` and `FullScreenPass`. `cameras` is a member
// rather than a local so that its storage is reused each frame.
struct Frame {
    std::unique_ptr<DrawList> list;
    std::vector<Camera*> cameras;
    struct Pass {
        int id = 0;
        float depth = 0;
        std::function<void()> draw;
    };
    std::vector<Pass> passes; // by depth
    int nextPass = 1;
    std::vector<std::function<void(std::shared_ptr<Texture>)>> captures;
    std::vector<std::function<void(std::shared_ptr<Texture>)>> capturing;
    GLuint emptyVertexArray = 0;
    std::function<void()> present;
    std::function<glm::ivec2()> drawableSize;
    bool headless = false;
};

Frame& State() {
    static Frame frame;
    return frame;
}

// Registered both by `List` and by `FullScreenPass::Draw`, so it copes with either object not
// having been made. The null list and the zero handle it leaves behind make both functions create
// theirs again on the next use.
void ReleaseFrame() {
    auto& state = State();
    state.list.reset();
    if (state.emptyVertexArray) {
        device::BindVertexArray(0);
        glDeleteVertexArrays(1, &state.emptyVertexArray);
        state.emptyVertexArray = 0;
    }
}

// Scales the colour by its alpha, as render targets hold it: (1, 0.5, 0, 0.5) becomes (0.5, 0.25,
// 0, 0.5).
glm::vec4 Premultiplied(Color color) {
    return {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

// An inactive node ends the walk for its whole subtree, while a layer the camera does not see
// skips only that node's own components: its children are still visited, as they may be on other
// layers.
void Collect(const Node& node, const Camera& camera, RenderContext& context) {
    if (!node.ActiveInHierarchy()) return;
    if (camera.Sees(node.Layer()))
        for (const auto& component : node.Components())
            if (auto* renderer = dynamic_cast<Renderer*>(component.get()); renderer && renderer->IsActiveAndEnabled())
                renderer->Collect(context);
    for (const auto& child : node.Children()) Collect(*child, camera, context);
}

/// True when the camera's own clear leaves nothing of the screen as it was, so that clearing it before is wasted.
bool ClearsWholeScreen(const Camera& camera) {
    if (camera.Clear() != ClearFlags::COLOR) return false;
    const PixelRect viewport = camera.View().Viewport();
    const glm::ivec2 screen = Graphics::ScreenSize();
    // The viewport must reach all four edges. On a 1280x720 screen, one starting at x = 160 with a
    // width of 960 fails at once, and the bars beside it need the clear in `RenderFrame`.
    return viewport.x <= 0 && viewport.y <= 0 && viewport.x + viewport.width >= screen.x &&
           viewport.y + viewport.height >= screen.y;
}

} // namespace

int RenderSystem::Install(Engine& engine, std::function<void()> present, std::function<glm::ivec2()> drawableSize) {
    auto& state = State();
    state.headless = engine.Options().headless;
    state.present = std::move(present);
    state.drawableSize = std::move(drawableSize);
    // The device lives on the engine's window; the window goes with the engine, and so does the handler, which
    // then lets the device go.
    struct DeviceOnWindow {
        ~DeviceOnWindow() {
            if (Graphics::Started()) Graphics::Abandon();
            State().drawableSize = nullptr;
        }
    };
    // Stays null when the caller gave `drawableSize`, as the device is then the caller's to end.
    // Otherwise the handler's capture holds it, and it is shared because a handler kept in a
    // `std::function` must be copyable; the last copy to go runs the destructor.
    std::shared_ptr<DeviceOnWindow> owner;
    if (Window* window = engine.GetWindow(); window && !state.drawableSize) {
        Graphics::Start(window->DrawableSize());
        state.drawableSize = [window] { return window->DrawableSize(); };
        owner = std::make_shared<DeviceOnWindow>();
    }
    return engine.AddPhaseHandler(Phase::DRAW, [owner] {
        auto& frame = State();
        // Checked on each frame rather than at installation, so a device that the caller starts
        // later is picked up.
        if (frame.headless || !Graphics::Started()) return;
        if (frame.drawableSize) Graphics::SetScreenSize(frame.drawableSize());
        RenderFrame();
        if (frame.present) frame.present();
    });
}

DrawList& RenderSystem::List() {
    auto& state = State();
    if (!state.list) {
        state.list = std::make_unique<DrawList>();
        device::OnStop(ReleaseFrame);
    }
    return *state.list;
}

void RenderSystem::RenderCamera(Camera& camera) {
    // Kept so that the target can be put back at the end, which lets a camera be drawn in the
    // middle of other drawing.
    RenderTexture* previous = Graphics::Target();
    const CameraView view = camera.View();
    const PixelRect viewport = view.Viewport();
    if (viewport.width > 0 && viewport.height > 0) {
        // The sun and the fog as they are now, and the sun's view of what casts shadows into this camera's.
        Light::ApplyGlobals();
        Fog::ApplyGlobals();
        // Comes before the camera's target is set and its list is filled, since the shadow map is
        // drawn with a view and a target of its own.
        ShadowMap::Render(camera, view);
    }
    Graphics::SetTarget(camera.Target());
    if (viewport.width > 0 && viewport.height > 0) {
        switch (camera.Clear()) {
            case ClearFlags::COLOR: {
                const glm::vec4 background = Premultiplied(camera.Background());
                Graphics::Clear(&background, true, true, &viewport);
                break;
            }
            case ClearFlags::DEPTH: Graphics::Clear(nullptr, true, true, &viewport); break;
            case ClearFlags::NOTHING: break;
        }
        DrawList& list = List();
        list.Clear();
        // Lives on this stack frame and is passed by pointer, so a renderer may use the context
        // only during its `Collect`.
        const Frustum frustum(view.ViewProjection());
        RenderContext context{list, view, camera, static_cast<float>(Time::Elapsed()), &frustum};
        for (const auto& scene : Scenes::Loaded())
            for (const auto& root : scene->Roots()) Collect(*root, camera, context);
        ViewUniforms uniforms;
        uniforms.view = view.View();
        uniforms.projection = view.Projection();
        uniforms.viewProjection = view.ViewProjection();
        uniforms.viewport = viewport;
        uniforms.time = context.time;
        list.Draw(uniforms, camera.ReplacementShader().get());
        // Emptied again after drawing, so that nothing collected from the scene stays in the list
        // until the next camera.
        list.Clear();
        ShadowMap::EndCamera();
    }
    Graphics::SetTarget(previous);
}

void RenderSystem::RenderFrame() {
    if (!Graphics::Started()) return;
    auto& state = State();
    Graphics::BeginFrame();
    // A copy: a renderer may ask for the main camera while the list is walked.
    const auto& cameras = Camera::All();
    state.cameras.assign(cameras.begin(), cameras.end());
    // Only the first camera without a target matters: whatever a later one clears, this one has
    // already drawn over the old contents.
    const auto onScreen = std::ranges::find_if(state.cameras, [](const Camera* camera) { return !camera->Target(); });
    if (onScreen == state.cameras.end() || !ClearsWholeScreen(**onScreen)) {
        const glm::vec4 black(0, 0, 0, 1);
        Graphics::Clear(&black, true, true);
    }
    // Shared by all calls of the lambda below and only ever moving forwards, so each pass is drawn
    // once a frame.
    std::size_t pass = 0;
    // The passes due before a camera of `depth`, or with `all` every one left.
    const auto passesBefore = [&](float depth, bool all) {
        // The comparison is strict, so a pass goes after the cameras of its own depth. With
        // cameras at 0, 1 and 2, a pass of depth 1 waits through the first two and is drawn just
        // before the third. The default depth, infinity, is below no camera's and waits for the
        // final call.
        for (; pass < state.passes.size() && (all || state.passes[pass].depth < depth); ++pass) {
            Graphics::SetTarget(nullptr);
            device::SetViewport({0, 0, Graphics::ScreenSize().x, Graphics::ScreenSize().y});
            // A pass that throws a standard exception is logged and the loop goes on, so the other
            // passes and cameras still get their turn.
            try {
                state.passes[pass].draw();
            } catch (const std::exception& error) {
                LogError("$Graphics# a screen pass failed: {}", error.what());
            }
        }
    };
    for (Camera* camera : state.cameras) {
        passesBefore(camera->Depth(), false);
        RenderCamera(*camera);
    }
    passesBefore(0, true);
    Graphics::SetTarget(nullptr);
    if (!state.captures.empty()) {
        // Swapped out before the callbacks run: one that asks for another capture adds to
        // `captures`, which is not being walked, and is served on the next frame. All callbacks of
        // one frame share a single texture.
        state.capturing.swap(state.captures);
        auto texture = Graphics::CaptureScreen();
        for (auto& done : state.capturing) done(texture);
        state.capturing.clear();
    }
    Graphics::EndFrame();
}

int RenderSystem::AddScreenPass(std::function<void()> draw, float depth) {
    auto& state = State();
    auto& passes = state.passes;
    // Inserting before the first greater depth keeps the vector sorted, which `RenderFrame` relies
    // on, and puts equal depths in the order added: adding 1 to {0, 1, 2} gives {0, 1, new 1, 2}.
    const auto after =
        std::find_if(passes.begin(), passes.end(), [depth](const Frame::Pass& pass) { return pass.depth > depth; });
    passes.insert(after, {state.nextPass, depth, std::move(draw)});
    return state.nextPass++;
}

void RenderSystem::RemoveScreenPass(int id) {
    std::erase_if(State().passes, [id](const Frame::Pass& pass) { return pass.id == id; });
}

void RenderSystem::CaptureNextFrame(std::function<void(std::shared_ptr<Texture>)> done) {
    State().captures.push_back(std::move(done));
}

void FullScreenPass::Draw(const Material& material, const Texture* mainTexture) {
    if (!Graphics::Started() || !material.GetShader()) return;
    const ShaderProgram* program = material.GetShader()->Program(material.Keywords() | Shader::GlobalKeywords());
    if (!program) return;
    auto& state = State();
    // A core profile draws nothing without a bound vertex array, even when the vertex shader reads
    // no attributes, so one without any is kept for this.
    if (!state.emptyVertexArray) {
        glGenVertexArrays(1, &state.emptyVertexArray);
        device::OnStop(ReleaseFrame);
    }
    // The size of the current target, not of the screen, so that a pass into a render texture
    // covers that texture.
    const glm::ivec2 size = Graphics::TargetSize();
    device::SetViewport({0, 0, size.x, size.y});
    device::SetScissor(nullptr);
    device::Pipeline pipeline;
    pipeline.blend = material.Blend();
    device::SetPipeline(pipeline);
    device::UseProgram(program->Handle());
    BindMaterialValues(*program, material, nullptr, mainTexture);
    // Pictures run v downwards, render textures upwards; the triangle's v runs upwards.
    const Texture* sampled = mainTexture ? mainTexture : material.Values().TextureValue("mainTexture").get();
    // Set after the material's values so that it has the last word. As scale (1, -1) and offset
    // (0, 1) it turns v into 1 - v, so 0.25 reads at 0.75; textures with flipped rows already
    // match the triangle and are left alone.
    if (const Uniform* st = program->Find("mainTexture_ST"); st && sampled && !sampled->FlippedRows())
        ShaderProgram::Set(st->location, glm::vec4(1, -1, 0, 1), UniformType::VEC4);
    device::BindVertexArray(state.emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    device::CountDraw();
    gl::Check("full-screen pass");
}

void FullScreenPass::Fade(Color color) {
    static std::shared_ptr<Material> fade;
    // Made once and shared by all fades. If creation gives null, the next call tries again.
    if (!fade) fade = Material::Create("screen/fade", "fade");
    if (!fade) return;
    fade->SetColor("color", color);
    Draw(*fade);
}

} // namespace engine
