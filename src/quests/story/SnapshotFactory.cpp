/*
 * Photographs what stands under the holder node into a new render texture of the asked size.
 * Snapshot passes the request to the registered instance, whose Take filters the renderers, moves
 * the nodes to the camera's layer, frames their joint bounding box and draws once. The hidden
 * nodes then come back and the camera goes off again. The caller owns the texture, and gets null
 * when there is nothing to draw or no means to draw it.
 */
#include "quests/story/SnapshotFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

namespace {

// Lists active descendants, parents before their children and without the node itself. An inactive
// child is skipped with its whole subtree.
void ListBelow(engine::Node& node, std::vector<engine::Node*>& out) {
    for (const auto& child : node.Children()) {
        if (!child->ActiveSelf()) continue;
        out.push_back(child.get());
        ListBelow(*child, out);
    }
}

} // namespace

void SnapshotFactory::Describe(engine::Description<SnapshotFactory>& type) {
    type.Field("cameraRender", &SnapshotFactory::cameraRender);
    type.Field("lightRender", &SnapshotFactory::lightRender);
    type.Field("shader", &SnapshotFactory::shader);
    type.Field("background", &SnapshotFactory::background);
    type.Field("holder", &SnapshotFactory::holder);
}
ENGINE_REGISTER(SnapshotFactory);

void SnapshotFactory::OnCreate() {
    instance = this;
    if (cameraRender) cameraRender->SetEnabled(false);
    // A missing Snapshot layer is kept as -1, and Take then leaves the nodes on their own layers.
    layerSnapshot = engine::Layers::Find("Snapshot").value_or(-1);
    layerAmbientOcclusion = engine::Layers::Find("AmbientOcclusion").value_or(-1);
}

void SnapshotFactory::OnDestroy() {
    // An instance destroyed after another has taken its place must not clear the newer
    // registration.
    if (instance.Get() == this) instance = nullptr;
}

engine::Node* SnapshotFactory::Holder() {
    return instance ? instance->holder.Get() : nullptr;
}

const engine::Camera* SnapshotFactory::Camera() const {
    return cameraRender.Get();
}

std::unique_ptr<engine::RenderTexture> SnapshotFactory::Snapshot(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation,
                                                                 engine::Node* /*target*/,
                                                                 const std::string& /*cache*/) {
    return instance ? instance->Take(size, offset, rotation) : nullptr;
}

std::unique_ptr<engine::RenderTexture> SnapshotFactory::Take(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation) {
    // A run that draws nothing (a headless one) takes no pictures.
    if (!cameraRender || !holder || !engine::Graphics::Started()) return nullptr;
    // Sizes round to the nearest pixel: 127.6 becomes 128, while 0.4 becomes 0 and gives no
    // picture.
    const glm::ivec2 pixels{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    if (pixels.x <= 0 || pixels.y <= 0) return nullptr;
    // Nothing drawn under the holder makes no picture.
    std::vector<engine::MeshRenderer*> renderers;
    holder->GetComponentsInChildren(renderers);
    std::erase_if(renderers, [](const engine::MeshRenderer* renderer) { return !renderer->IsActiveAndEnabled(); });
    // The framing starts from the first renderer; when that one is left out of the picture, it starts from an empty
    // box at the world's origin instead.
    const bool fromOrigin = !renderers.empty() && renderers.front()->GetNode().Layer() == layerAmbientOcclusion;
    std::erase_if(renderers, [this](const engine::MeshRenderer* renderer) {
        return renderer->GetNode().Layer() == layerAmbientOcclusion;
    });
    // This return and the next come before the scene is touched, so they have nothing to undo.
    if (renderers.empty()) return nullptr;
    auto texture = engine::RenderTexture::Create(pixels);
    if (!texture) return nullptr;
    engine::Camera& camera = *cameraRender;
    camera.SetEnabled(true);

    // Everything photographed goes on the camera's layer for the while; what casts soft shadows hides.
    std::vector<engine::Node*> nodes;
    ListBelow(*holder, nodes);
    std::vector<engine::Node*> hidden;
    int homeLayer = -1;
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if ((*node)->Layer() == layerAmbientOcclusion) {
            if ((*node)->ActiveSelf()) {
                (*node)->SetActive(false);
                hidden.push_back(*node);
            }
        } else {
            if (homeLayer < 0) homeLayer = (*node)->Layer();
            if (layerSnapshot >= 0) (*node)->SetLayer(layerSnapshot);
        }
    }

    engine::Bounds box;
    if (fromOrigin) box.Encapsulate(glm::vec3(0));
    for (engine::MeshRenderer* renderer : renderers) box.Encapsulate(renderer->WorldBounds());
    if (box.Empty()) box.Encapsulate(glm::vec3(0));

    const float aspect = size.x / size.y;
    // Half the box's diagonal is the radius of a sphere around it, so the fit holds for every
    // rotation. With a 60 degree field of view a square picture needs about 1.73 radii of
    // distance; at 200 by 400 the aspect is 0.5, fit becomes 2 and the distance doubles to about
    // 3.46, or the sides would be cut.
    const float radius = glm::length(box.Size() * 0.5f);
    const float fit = std::max(1.0f, 1 / aspect);
    const float distance = radius * fit / std::tan(glm::radians(camera.FieldOfView() / 2));
    // The rightmost factor acts first: the turn goes about x, then y, then z.
    const glm::quat turn = glm::angleAxis(glm::radians(rotation.z), glm::vec3(0, 0, 1)) *
                           glm::angleAxis(glm::radians(rotation.y), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(rotation.x), glm::vec3(1, 0, 0));
    engine::Node& eye = camera.GetNode();
    eye.SetRotation(turn);
    // The offset follows the camera's turned axes and is counted in radii, so one value suits
    // small and large models alike.
    eye.SetPosition(box.Center() + turn * glm::vec3(0, 0, -distance) + turn * (offset * radius));
    // The depth left between the camera and the box's centre. Radius 1, distance 1.73 and offset.z
    // 0.5 leave 1.23: the near plane would fall at -0.77 and is held at 0.01, the far plane lands
    // at 3.23.
    const float left = distance - offset.z * radius;
    camera.SetNearPlane(std::max(0.01f, left - 2 * radius));
    camera.SetFarPlane(std::max(1.0f, left + 2 * radius));

    camera.SetTarget(texture.get());
    camera.SetClear(engine::ClearFlags::COLOR);
    camera.SetBackground(background);
    camera.SetReplacementShader(shader.empty() ? nullptr : engine::Shaders::Find(shader));
    camera.Render();
    // The camera holds only a plain pointer, so it lets go before the texture passes to an owner
    // who may free it.
    camera.SetTarget(nullptr);

    // The list holds only nodes this call switched off, so those inactive before stay inactive.
    for (engine::Node* node : hidden) node->SetActive(true);
    if (layerSnapshot >= 0 && homeLayer >= 0)
        for (engine::Node* node : nodes)
            if (node->Layer() == layerSnapshot) node->SetLayer(homeLayer);
    camera.SetEnabled(false);
    return texture;
}

} // namespace brindlemoor
