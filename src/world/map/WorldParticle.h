// A reward icon that flies from a point of the world to a counter of the header, swelling and then shrinking.
#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class Camera;
class Node;
struct Sprite;
class SpriteRenderer;
} // namespace engine

namespace brindlemoor {

class WorldParticle : public Harrowfen::Utils::Poolable {
public:
    static constexpr float FLIGHT_SECONDS = 0.8f;

    static void Describe(engine::Description<WorldParticle>& type);

    /// A straight flight.
    WorldParticle* Init(std::shared_ptr<const engine::Sprite> sprite, glm::vec3 source, glm::vec2 target,
                        std::function<void()> completion);
    /// A curved one, through `mid`.
    WorldParticle* Init(std::shared_ptr<const engine::Sprite> sprite, glm::vec3 source, glm::vec3 mid, glm::vec2 target,
                        std::function<void()> completion);
    void Destroy() override;

    /// The icon's size at a point of its flight (0..1).
    static float ScaleAt(float time);

protected:
    void Update() override;

private:
    void Place();
    void Arrive();

    engine::Ref<engine::Node> model;
    engine::Ref<engine::SpriteRenderer> sprite;
    glm::vec3 targetScreen{0};
    engine::Ref<engine::Camera> cameraWorld;
    float time = 0;
    glm::vec3 sourceWorld{0};
    glm::vec3 midWorld{0};
    std::function<void()> callback;
    bool useBezier = true;
    engine::Tween flight;
};

} // namespace brindlemoor
