/*
 * Keeps a pooled pin's model parallel to the camera's view on every update. The camera is looked
 * up when it is first needed, kept while it stays active, and let go when the pin is destroyed.
 */
#include "world/map/LocationPin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace brindlemoor {
namespace {

constexpr glm::vec3 PIN_MODEL_SCALE{3, 3, 1};

} // namespace

void FaceCamera(engine::Node& node, const engine::Camera& camera) {
    const glm::quat view = camera.GetNode().Rotation();
    // Only the camera's rotation counts, not its place, so pins anywhere on the screen stand
    // parallel to each other.
    const glm::vec3 back = view * glm::vec3{0, 0, -1};
    node.LookAt(node.Position() + back, view * glm::vec3{0, 1, 0});
    // The half turn is multiplied on the right, so it goes round the node's own up axis and keeps
    // the tilt just taken from the camera.
    node.SetRotation(node.Rotation() * glm::angleAxis(glm::radians(180.0f), glm::vec3{0, 1, 0}));
}

void LocationPin::Describe(engine::Description<LocationPin>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("worldCamera", &LocationPin::worldCamera);
    type.Field("model", &LocationPin::model);
}
ENGINE_REGISTER(LocationPin);

LocationPin* LocationPin::Init() {
    GetNode().SetLocalPosition(glm::vec3{0});
    GetNode().SetLocalScale(glm::vec3{1});
    if (model) model->SetLocalScale(PIN_MODEL_SCALE);
    return this;
}

void LocationPin::Update() {
    if (!worldCamera || !worldCamera->IsActiveAndEnabled()) {
        engine::LogInfo("Change camera");
        worldCamera = engine::Camera::Main();
    }
    // With no main camera the model keeps its last rotation, and the next update looks again.
    if (worldCamera && model) FaceCamera(*model, *worldCamera);
}

void LocationPin::Destroy() {
    worldCamera.Reset();
    Poolable::Destroy();
}

} // namespace brindlemoor
