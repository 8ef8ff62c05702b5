// Textured polylines: trails, beams, outlines.
#pragma once

#include <vector>

#include "engine/animation/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineTextureMode : std::uint8_t {
    STRETCH, // the texture's width runs once along the whole line
    TILE,    // it repeats every `width` along the line (give the texture repeat wrapping)
};
ENGINE_ENUM(LineTextureMode, STRETCH, TILE)

/// A strip through its points, facing the camera, `width` wide times the width curve (over 0..1 along the line),
/// coloured by the gradient along the line. Points are in the node's space unless `worldSpace` is set. The
/// material's `mainTexture` runs along it with u, and across it with v.
class LineRenderer : public Renderer {
public:
    static void Describe(Description<LineRenderer>& type);

    const std::vector<glm::vec3>& Points() const { return points; }
    void SetPoints(std::vector<glm::vec3> value) { points = std::move(value); }
    /// Changes one point in place; steady use allocates nothing.
    void SetPoint(std::size_t index, const glm::vec3& point);

    bool WorldSpace() const { return worldSpace; }
    void SetWorldSpace(bool value) { worldSpace = value; }
    float Width() const { return width; }
    void SetWidth(float value) { width = value; }
    const Gradient& Colors() const { return colors; }
    void SetColors(Gradient gradient) { colors = std::move(gradient); }
    LineTextureMode TextureMode() const { return textureMode; }

    void Collect(RenderContext& context) override;

private:
    std::vector<glm::vec3> points;
    bool worldSpace = false;
    float width = 0.1f;
    Curve widthCurve;
    Gradient colors;
    LineTextureMode textureMode = LineTextureMode::STRETCH;
};

} // namespace engine
