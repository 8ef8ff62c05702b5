// A note sheet with a curl: a grid bent by curves, as a post-it lifts off its pad.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/animation/Curve.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Mesh;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

/// The sheet is drawn in its rectangle, shaded by how far each part of it turns away from the light.
class Postit : public engine::Graphic {
public:
    static void Describe(engine::Description<Postit>& type);

    /// A grid of `width` by `height` cells over `size`: each row lifted by the vertex curve, each point pushed
    /// back by the product of the two offset curves and drawn in by the compensation, so that the curl keeps the
    /// sheet's outline.
    std::shared_ptr<engine::Mesh> createMeshBlock(std::int32_t width, std::int32_t height, glm::vec2 size) const;

protected:
    void OnStart() override;
    void PopulateMesh(engine::UiMesh& out) override;

private:
    std::shared_ptr<engine::Mesh> mesh;
    engine::Curve vertexCurve;
    engine::Curve ZOffsetCurve;
    engine::Curve XOffsetCurve;
    glm::vec2 size{1, 1};
    float bendStrength = 1;
    float bendCompensateStrengthX = 0.66f;
    float bendCompensateStrengthY = 0.66f;
    float uv2xOffset = 0;
    float uv2yOffset = 0;
    std::int32_t width = 3;
    std::int32_t height = 3;
};

} // namespace brindlemoor
