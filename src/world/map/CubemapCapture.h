// The world seen all round from one eye: six square faces, each drawn by the given cameras turned to one side of a
// cube, kept as pictures so that a flat, equirectangular image of all directions can be made from them.
#pragma once

#include <array>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/CameraView.h"
#include "engine/system/Picture.h"

namespace engine {
class Camera;
} // namespace engine

namespace brindlemoor {

class CubemapCapture {
public:
    static constexpr int FACES = 6;

    /// The faces' directions: right, left, up, down, forward, back.
    static glm::vec3 FaceDirection(int face);

    /// Draws every face at `size` pixels a side: the cameras in order, the first clearing, each at `eye` (the last
    /// camera's node is moved there; the others only turn) and looking 90 degrees wide. Every camera's placement,
    /// field of view and target is put back afterwards. False when a face could not be drawn.
    bool Render(const std::vector<engine::Camera*>& cameras, glm::vec3 eye, int size);

    /// The colour seen in a direction.
    std::array<std::uint8_t, 4> Sample(glm::vec3 direction) const;
    /// Writes the whole sphere, as longitude across and latitude down with forward in the middle, into the rows
    /// `top` to `top + height` of `image`.
    void ToEquirect(engine::Picture& image, int top, int height) const;

    int Size() const { return size; }

private:
    int size = 0;
    glm::vec3 eye{0};
    std::array<engine::Picture, FACES> faces;
    std::array<engine::CameraView, FACES> views;
};

} // namespace brindlemoor
