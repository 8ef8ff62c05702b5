// The pin over a place where a task waits for the avatar; it keeps facing the camera.
#pragma once

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class Camera;
class Node;
} // namespace engine

namespace brindlemoor {

class LocationPin : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<LocationPin>& type);

    LocationPin* Init();
    void Destroy() override;

protected:
    void Update() override;

private:
    engine::Ref<engine::Camera> worldCamera;
    engine::Ref<engine::Node> model;
};

/// Turns a node to face a camera as a sign does: its back to the camera's view, upright with the camera.
void FaceCamera(engine::Node& node, const engine::Camera& camera);

} // namespace brindlemoor
