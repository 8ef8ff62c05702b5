/*
 * Draws the world into six square pictures and looks colours up in them by direction. Render
 * borrows the given cameras, keeps each face's picture with the view it was drawn through, and
 * then puts the cameras back. Sample picks a face and projects the direction through its stored
 * view, and ToEquirect calls it for each pixel it writes. Render therefore has to succeed before
 * the other two give a picture.
 */
#include "world/map/CubemapCapture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/ext/scalar_constants.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"

namespace brindlemoor {
namespace {

// Six square faces of 90 degrees meet edge to edge and cover every direction without a gap.
constexpr float FACE_FIELD_OF_VIEW = 90;

// An up parallel to the direction would leave the look rotation undefined. Looking up therefore
// uses {0, 0, -1} and looking down {0, 0, 1}.
glm::quat FaceRotation(int face) {
    const glm::vec3 direction = CubemapCapture::FaceDirection(face);
    // Up and down need another up than the sky's.
    const glm::vec3 up = std::abs(direction.y) > 0.5f ? glm::vec3{0, 0, -direction.y} : glm::vec3{0, 1, 0};
    return glm::quatLookAtLH(direction, up);
}

// Kept in the node's own space, so that putting it back is exact whatever its parents are.
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    float fieldOfView;
    engine::RenderTexture* target;
    glm::vec4 rect;
};

} // namespace

glm::vec3 CubemapCapture::FaceDirection(int face) {
    static constexpr glm::vec3 directions[FACES] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                                    {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    // The index is not checked; it must be from 0 to 5.
    return directions[face];
}

bool CubemapCapture::Render(const std::vector<engine::Camera*>& cameras, glm::vec3 at, int side) {
    // Kept for Sample, which needs the same eye and size that the faces were drawn with.
    size = side;
    eye = at;
    // The last camera is the one moved and sampled through, so there must be at least one.
    if (cameras.empty() || side <= 0) return false;
    const auto target = engine::RenderTexture::Create({side, side});
    if (!target) return false;
    std::vector<Placement> saved;
    for (const engine::Camera* camera : cameras) {
        const engine::Node& node = camera->GetNode();
        saved.push_back(
            {node.LocalPosition(), node.LocalRotation(), camera->FieldOfView(), camera->Target(), camera->Rect()});
    }
    // The target in use before the capture, put back once the faces are read.
    engine::RenderTexture* screen = engine::Graphics::Target();
    bool drawn = true;
    for (int face = 0; face < FACES; ++face) {
        const glm::quat rotation = FaceRotation(face);
        for (engine::Camera* camera : cameras) {
            engine::Node& node = camera->GetNode();
            node.SetRotation(rotation);
            if (camera == cameras.back()) node.SetPosition(at);
            camera->SetFieldOfView(FACE_FIELD_OF_VIEW);
            camera->SetTarget(target.get());
            camera->SetRect({0, 0, 1, 1});
            camera->Render();
        }
        // Taken while the camera still stands turned for this face; after the restore its view
        // would no longer match the picture.
        views[static_cast<std::size_t>(face)] = cameras.back()->View();
        // ReadPixels takes no target of its own, so the face is made the current one right before
        // reading.
        engine::Graphics::SetTarget(target.get());
        faces[static_cast<std::size_t>(face)] = engine::Graphics::ReadPixels();
        // A failed face does not end the loop, so the restoring below is always reached.
        drawn = drawn && faces[static_cast<std::size_t>(face)].width == side;
    }
    engine::Graphics::SetTarget(screen);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        engine::Node& node = cameras[i]->GetNode();
        node.SetLocalPosition(saved[i].position);
        node.SetLocalRotation(saved[i].rotation);
        cameras[i]->SetFieldOfView(saved[i].fieldOfView);
        cameras[i]->SetTarget(saved[i].target);
        cameras[i]->SetRect(saved[i].rect);
    }
    return drawn;
}

std::array<std::uint8_t, 4> CubemapCapture::Sample(glm::vec3 direction) const {
    int face = 0;
    // The face whose direction lies closest wins, and on a tie the earlier one: {1, 1, 0} is read
    // from the right face, not the upper.
    for (int i = 1; i < FACES; ++i)
        if (glm::dot(direction, FaceDirection(i)) > glm::dot(direction, FaceDirection(face))) face = i;
    const engine::Picture& picture = faces[static_cast<std::size_t>(face)];
    // Before a capture, or when the face was read at another size, the answer is transparent
    // black.
    if (picture.width != size || size <= 0) return {0, 0, 0, 0};
    // The view counts from the bottom, the picture's rows from the top.
    const glm::vec3 point = views[static_cast<std::size_t>(face)].WorldToViewport(eye + direction);
    // A point exactly on the far edge gives 1 * size, one past the last pixel, so it is clamped
    // back to size - 1.
    const int x = std::clamp(static_cast<int>(point.x * static_cast<float>(size)), 0, size - 1);
    const int y = std::clamp(static_cast<int>((1 - point.y) * static_cast<float>(size)), 0, size - 1);
    const auto pixel = picture.At(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// The image must already have its size and four bytes a pixel. Rows beyond its height are dropped,
// and a `top` lets two spheres share one image, one above the other.
void CubemapCapture::ToEquirect(engine::Picture& image, int top, int height) const {
    const float pi = glm::pi<float>();
    for (int row = 0; row < height && top + row < image.height; ++row) {
        // Half a pixel is added to aim at pixel centres: with a height of 2 the rows lie at 45 and
        // -45 degrees, never on a pole.
        const float latitude = pi / 2 - (static_cast<float>(row) + 0.5f) / static_cast<float>(height) * pi;
        for (int column = 0; column < image.width; ++column) {
            // Four columns look at -135, -45, 45 and 135 degrees, where 0 is forward and positive
            // is to the right.
            const float longitude = (static_cast<float>(column) + 0.5f) / static_cast<float>(image.width) * 2 * pi - pi;
            const glm::vec3 direction{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                                      std::cos(latitude) * std::cos(longitude)};
            const auto pixel = Sample(direction);
            std::copy(pixel.begin(), pixel.end(),
                      image.pixels.begin() + (static_cast<std::ptrdiff_t>(top + row) * image.width + column) * 4);
        }
    }
}

} // namespace brindlemoor
