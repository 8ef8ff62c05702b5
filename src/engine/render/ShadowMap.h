// The sun's shadows: what the sun sees of the casters near the camera, drawn as depth before the camera draws.
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/core/Description.h"

namespace engine {

class Camera;
class CameraView;
class Texture;

/// How much of the sun's shadow the device draws; the game's graphics quality sets it.
enum class ShadowQuality : std::uint8_t { OFF, HARD };
ENGINE_ENUM(ShadowQuality, OFF, HARD)

/// Before each perspective camera draws, the sun's casters (solid meshes that cast shadows, on layers the camera
/// sees) are drawn as depth from the sun, over a square that covers what the camera sees out to the sun's shadow
/// distance. The square keeps its size and moves in whole texels, so that shadow edges stay still while the camera
/// turns and travels. The world shaders then test each point against it (the SHADOWS keyword). While the square and
/// the casters without joints stay as they were, their depth is kept from frame to frame and only the jointed ones,
/// which move all the time, are drawn over a copy of it.
class ShadowMap {
public:
    static void SetQuality(ShadowQuality quality);
    static ShadowQuality Quality();
    /// Texels along each side of the map.
    static void SetResolution(int texels);
    static int Resolution();

    /// Draws the map for a camera and sets the shaders' values; false, with shadows off for the camera's draws,
    /// when there is nothing to draw (no sun with shadows, shadows off, an orthographic camera).
    static bool Render(const Camera& camera, const CameraView& view);
    /// Switches the shadows off again after the camera has drawn.
    static void EndCamera();

    /// The map of the last camera, and the sun's view-projection it was drawn with, for those who look at it.
    static const Texture* Map();
    static const glm::mat4& SunViewProjection();
};

} // namespace engine
