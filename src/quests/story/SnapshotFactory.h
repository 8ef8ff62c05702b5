// Pictures of 3-D models for the book and the dialogue choices: whatever stands under the holder, framed by itself.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class Description;
class Camera;
class Light;
class Node;
class RenderTexture;
} // namespace engine

namespace brindlemoor {

/// The one factory sits in a scene with its camera (which only it switches on), a light, and the holder under
/// which callers put the models to photograph and take them away after. The camera sees the layer "Snapshot";
/// things under the holder on the layer "AmbientOcclusion" (soft shadows and the like) are left out.
class SnapshotFactory : public engine::Component {
public:
    static void Describe(engine::Description<SnapshotFactory>& type);

    static SnapshotFactory* Instance() { return instance.Get(); }
    /// The holder, or none without a factory.
    static engine::Node* Holder();
    /// The snapshot camera, which is switched on only while it takes a picture.
    const engine::Camera* Camera() const;

    /// A new picture of `size` pixels of what stands under the holder, on the factory's background: seen along +z from
    /// far enough that the whole of it fits, swung about its middle by `rotation` (degrees about x, then y, then z) and
    /// moved by `offset` times its radius along the camera's own axes. None without a factory. The caller owns it.
    static std::unique_ptr<engine::RenderTexture> Snapshot(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation,
                                                           engine::Node* target = nullptr,
                                                           const std::string& cache = {});

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::RenderTexture> Take(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation);

    static inline engine::Ref<SnapshotFactory> instance;

    engine::Ref<engine::Camera> cameraRender;
    engine::Ref<engine::Light> lightRender;
    /// The shader every model of a picture is drawn with; none keeps their own.
    std::string shader;
    /// What a picture shows where no model is: opaque white, or clear for a picture laid over a scene of its own.
    engine::Color background{1, 1, 1, 1};
    engine::Ref<engine::Node> holder;
    int layerSnapshot = -1;
    int layerAmbientOcclusion = -1;
};

} // namespace brindlemoor
