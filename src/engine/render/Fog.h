// Haze that thickens with distance, so that far hills fade into the sky.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace engine {

/// While enabled, the world materials ("lit") blend towards `color` with distance from the camera: not at all
/// nearer than `start`, as far as the colour's alpha at `end` and beyond. The last fog enabled that is still on is
/// the scene's; its colour can be changed at any time, as the day turns to night.
class Fog : public Component {
public:
    static void Describe(Description<Fog>& type);

    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color value) { color = value; }
    float Start() const { return start; }
    void SetStart(float value) { start = value; }
    float End() const { return end; }
    void SetEnd(float value) { end = value; }

    /// The scene's fog, or null.
    static Fog* Active();
    /// Puts the scene's fog into the world shaders' values and keywords, or takes it out.
    static void ApplyGlobals();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color color{0.72f, 0.8f, 0.86f, 1};
    float start = 30;
    float end = 400;
};

} // namespace engine
