/*
 * Keeps one program-wide register of enabled cameras and works out what each sees and where it
 * draws. Enabling a camera adds its id and disabling removes it; `All` turns the ids into pointers
 * sorted by depth, and `Main` searches that result. `View` joins the node's placement, the lens
 * and `PixelViewport` into a fresh `CameraView`. Layer words are turned into the 32-bit culling
 * mask and back.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr std::uint32_t EVERYTHING = 0xFFFFFFFFu;

// Ids outlive the objects they name, so a destroyed camera is found missing on lookup instead of
// leaving a dangling pointer. `ordered` is scratch space that `All` refills on each call.
struct Enabled {
    std::vector<ObjectId> cameras; // in the order they were enabled
    std::vector<Camera*> ordered;
};

Enabled& Registry() {
    static Enabled enabled;
    return enabled;
}

} // namespace

void Camera::Describe(Description<Camera>& type) {
    type.Property("projection", &Camera::Projection, &Camera::SetProjection);
    type.Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView);
    type.Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize);
    type.Property("nearPlane", &Camera::NearPlane, &Camera::SetNearPlane);
    type.Property("farPlane", &Camera::FarPlane, &Camera::SetFarPlane);
    type.Field("depth", &Camera::depth);
    type.Field("clear", &Camera::clearFlags);
    type.Field("background", &Camera::background);
    type.Property("layers", &Camera::Layers, &Camera::SetLayers);
    type.Field("rect", &Camera::rect);
}
ENGINE_REGISTER(Camera);

std::string Camera::Layers() const {
    if (cullingMask == EVERYTHING) return "Everything";
    if (cullingMask == 0) return "Nothing";
    std::string names;
    for (int layer = 0; layer < 32; ++layer) {
        if (!Sees(layer)) continue;
        if (!names.empty()) names += ' ';
        const std::string_view name = engine::Layers::Name(layer);
        names += name.empty() ? std::to_string(layer) : std::string(name);
    }
    return names;
}

// Words apply from left to right to an empty mask, so order matters: with X as layer 3,
// "Everything -X" gives 0xFFFFFFF7, but "-X Everything" gives all 32 bits. "Nothing" adds no bits
// and does not clear earlier ones. An unknown name is logged and skipped, and the other words
// still count.
void Camera::SetLayers(std::string names) {
    std::uint32_t mask = 0;
    for (const std::string_view name : parse::Words(names)) {
        if (name == "Everything") {
            mask = EVERYTHING;
        } else if (name == "Nothing") {
            continue;
        } else if (const auto left = name.starts_with('-') ? engine::Layers::Find(name.substr(1)) : std::nullopt;
                   left && *left >= 0 && *left < 32) {
            mask &= ~(std::uint32_t{1} << *left);
        } else if (const auto layer = engine::Layers::Find(name); layer && *layer >= 0 && *layer < 32) {
            mask |= std::uint32_t{1} << *layer;
        } else {
            LogError("$Graphics# camera {}: no layer '{}'", Name(), name);
        }
    }
    cullingMask = mask;
}

PixelRect Camera::PixelViewport() const {
    PixelRect area;
    if (target) {
        area = {0, 0, target->Size().x, target->Size().y};
    } else {
        area = GameArea(Graphics::ScreenSize());
    }
    // Rounds edges, not sizes, so that neighbouring rectangles meet: across 101 pixels, 0 to 0.5
    // and 0.5 to 1 become 0 to 51 and 51 to 101.
    const auto at = [](int origin, int length, float fraction) {
        return origin + static_cast<int>(std::lround(static_cast<double>(length) * fraction));
    };
    // Here z and w are the right and top edges, no longer a size. A rectangle at x 0.75 with width
    // 0.5 keeps only the part from 0.75 to 1.
    const glm::vec4 clamped(std::clamp(rect.x, 0.0f, 1.0f), std::clamp(rect.y, 0.0f, 1.0f),
                            std::clamp(rect.x + rect.z, 0.0f, 1.0f), std::clamp(rect.y + rect.w, 0.0f, 1.0f));
    const int x0 = at(area.x, area.width, clamped.x);
    const int y0 = at(area.y, area.height, clamped.y);
    const int x1 = at(area.x, area.width, clamped.z);
    const int y1 = at(area.y, area.height, clamped.w);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

CameraView Camera::View() const {
    const Node& node = GetNode();
    return CameraView(node.Position(), node.Rotation(), lens, PixelViewport());
}

void Camera::Render() {
    if (IsActiveAndEnabled()) RenderSystem::RenderCamera(*this);
}

void Camera::OnEnable() {
    auto& cameras = Registry().cameras;
    if (std::find(cameras.begin(), cameras.end(), Id()) == cameras.end()) cameras.push_back(Id());
}

// Enabling the camera again puts it at the back, behind others of equal depth.
void Camera::OnDisable() {
    std::erase(Registry().cameras, Id());
}

const std::vector<Camera*>& Camera::All() {
    auto& registry = Registry();
    registry.ordered.clear();
    std::erase_if(registry.cameras, [](ObjectId id) { return !Object::Find(id); });
    for (const ObjectId id : registry.cameras) {
        auto* camera = static_cast<Camera*>(Object::Find(id));
        if (camera && camera->IsActiveAndEnabled()) registry.ordered.push_back(camera);
    }
    // An insertion sort keeps equal depths in the order enabled, and allocates nothing.
    auto& ordered = registry.ordered;
    for (std::size_t i = 1; i < ordered.size(); ++i)
        for (std::size_t j = i; j > 0 && ordered[j]->Depth() < ordered[j - 1]->Depth(); --j)
            std::swap(ordered[j], ordered[j - 1]);
    return ordered;
}

// Calls `All`, which refills the shared list, so it must not be called while looping over an
// earlier result.
Camera* Camera::Main() {
    for (Camera* camera : All())
        if (camera->GetNode().Tag() == "MainCamera") return camera;
    return nullptr;
}

} // namespace engine
