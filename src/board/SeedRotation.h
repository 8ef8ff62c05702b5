// Turns a flying seed icon to face the camera and point along its flight.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace brindlemoor {

class SeedRotation : public engine::Component {
public:
    static void Describe(engine::Description<SeedRotation>& type);

    engine::SpriteRenderer* Renderer() const;
    float angleOffset = 0;

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    glm::vec2 lastPosition{0};
};

} // namespace brindlemoor
