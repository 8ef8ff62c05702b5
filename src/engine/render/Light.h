// The sun: one light from far away that warms what it reaches, with the sky and the ground lighting the rest.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightShadows : std::uint8_t { NONE, HARD };
ENGINE_ENUM(LightShadows, NONE, HARD)

/// A light shining along its node's forward (+z) from infinitely far, as the sun does: every surface facing it is
/// lit by `color` times `intensity`. What it does not reach is lit by the sky above (`ambientSky`, the cool light of
/// a shaded face) and the ground below (`ambientGround`), blended by the way a surface faces. With shadows, what
/// stands between the sun and a surface shades it, within `shadowDistance` of the camera.
///
/// A scene has one sun: the first light enabled that is still on. It lights every world material ("lit") that its
/// cameras draw.
class Light : public Component {
public:
    static void Describe(Description<Light>& type);

    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color value) { color = value; }
    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }
    engine::Color AmbientSky() const { return ambientSky; }
    void SetAmbientSky(engine::Color value) { ambientSky = value; }
    engine::Color AmbientGround() const { return ambientGround; }
    void SetAmbientGround(engine::Color value) { ambientGround = value; }

    LightShadows Shadows() const { return shadows; }
    void SetShadows(LightShadows value) { shadows = value; }
    /// How dark a shadow is: 0 none, 1 only the sky's and the ground's light left.
    float ShadowStrength() const { return shadowStrength; }
    void SetShadowStrength(float value) { shadowStrength = value; }
    /// How far from the camera shadows are drawn, in world units; they fade out over the last fifth.
    float ShadowDistance() const { return shadowDistance; }
    void SetShadowDistance(float value) { shadowDistance = value; }
    /// How far, in texels of the shadow map, a surface is lifted along its normal before it is tested, so that it
    /// never shades itself; larger values let shadows come loose from their casters.
    float ShadowNormalBias() const { return shadowNormalBias; }
    void SetShadowNormalBias(float value) { shadowNormalBias = value; }

    /// The way towards the light, of unit length.
    glm::vec3 TowardsLight() const;

    /// The scene's sun, or null.
    static Light* Sun();
    /// Puts the sun's light into the world shaders' values (none at all without a sun).
    static void ApplyGlobals();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color color{1.0f, 0.93f, 0.8f, 1};
    float intensity = 1;
    engine::Color ambientSky{0.42f, 0.5f, 0.66f, 1};
    engine::Color ambientGround{0.36f, 0.31f, 0.26f, 1};
    LightShadows shadows = LightShadows::HARD;
    float shadowStrength = 1;
    float shadowDistance = 60;
    float shadowNormalBias = 1.5f;
};

} // namespace engine
