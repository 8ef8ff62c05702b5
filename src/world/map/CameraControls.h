// The player's fingers on the world: one finger drags the camera along its rail and glides on after the release, two
// pinch to zoom with a little pitch, and a touch that ends where it began is a tap on the world. Also the story's
// pans to a slot, the short way round the closed rail, and the ride along with Orrin on his way to a task's place.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/system/Picture.h"
#include "world/map/CubemapCapture.h"

namespace engine {
class Camera;
struct PointerEvent;
} // namespace engine

namespace brindlemoor {

class AgentOrrin;
class CameraPath;
class PhotoEffect;
class Slot;
class World;

class CameraControls : public engine::Component {
public:
    /// Squared pixels that a touch may end away from where it began and still be a tap.
    static constexpr float TAP_SLOP_SQUARED = 30;
    static constexpr std::size_t DELTA_SAMPLES = 5;

    static void Describe(engine::Description<CameraControls>& type);

    /// A finger (0 or 1) went down or came up; its record is the engine's live one, updated every frame.
    void Press(int id, const engine::PointerEvent& data);
    void Release(int id, const engine::PointerEvent& data);
    /// Forgets both fingers, as when the interface hides.
    void CancelTouches();

    /// Pans to the slot's rail point the short way round; the pan's seconds.
    float PanTo(const Slot& slot);
    void PanToInstant(const Slot& slot);
    /// Rides along with Orrin as he walks from `from` to `to`: the rig glides to the view of `from` and travels the
    /// rail towards the view of `to` as far as he has come between the two, resting where he stands when he stops. A
    /// finger on the world or a pan takes the camera back.
    void FollowWalk(AgentOrrin& walker, const Slot& from, const Slot& to);
    void SetCameraPosition(float destination);
    void SetCameraPositionAndAngle(float destination, float angle);
    float GetCameraPosition() const;

    /// Captures the world all round for both eyes, the back camera drawing first: the left eye's cubemap and then
    /// the right's, flattened into `Equirect`, the left eye over the right.
    void Render360Func();
    const engine::Picture& Equirect() const { return equirect; }

    static glm::vec2 AverageVector(const std::vector<glm::vec2>& vectors);

    engine::Camera* WorldCamera() const;
    CameraPath* Path() const;
    float Zoom() const { return zoom; }
    bool Easing() const { return easing; }

    /// A tap, at the point where the finger went down; raised before the world hears of it.
    engine::Event<glm::vec2> tapped;

    /// The flash of a photo taken through the world camera.
    engine::Ref<PhotoEffect> photoEffect;
    engine::Ref<engine::Camera> worldCamera;
    engine::Ref<CameraPath> path;
    engine::Ref<World> world;
    float panFactor = 0.05f;
    bool useZoom = false;
    float maxZoom = 10;
    float minPitch = -20;
    float maxPitch = 20;
    float pitchSensitivity = 0.03f;
    float easingFactor = 0.85f;
    float cameraFOV = 60;
    /// The camera that draws the backgrounds of a capture, before the world camera.
    engine::Ref<engine::Camera> backCamera;
    /// Pixels of a side of each capture's cube faces.
    int Render360 = 1024;

protected:
    void OnStart() override;
    void Update() override;

private:
    bool Active(int i) const;
    /// This frame's movement of a finger, in pixels.
    glm::vec2 DeltaOf(int i);
    void SingleTouch(int i);
    /// Where a pan to a rail distance ends, the short way round.
    float ShortWayTo(float target) const;
    void FollowStep(float frame);

    /// A walk that the camera rides along with: its two ends on the ground and their views on the rail, the view
    /// of `to` taken the short way round from that of `from`.
    struct Follow {
        engine::Ref<AgentOrrin> walker;
        glm::vec3 from{0};
        glm::vec3 to{0};
        float fromPoint = 0;
        float toPoint = 0;
        float speed = 0;
        float turnSpeed = 0;
    };

    glm::vec2 lastPress{0};
    glm::vec2 delta{0};
    std::vector<glm::vec2> deltaBuffer;
    float zoom = 0;
    float pitch = 0;
    bool easing = false;
    bool waiting = true;
    std::array<bool, 2> isDown{};
    std::array<bool, 2> isPress{};
    std::array<bool, 2> isRelease{};
    std::array<const engine::PointerEvent*, 2> data{};
    /// Where each finger was when its movement was last taken.
    std::array<glm::vec2, 2> seenAt{};
    /// A finger that took part in a pinch never taps.
    std::array<bool, 2> pinched{};
    CubemapCapture cubemapLeft;
    CubemapCapture cubemapRight;
    engine::Picture equirect;
    engine::Tween panTween;
    engine::Tween angleTween;
    std::optional<Follow> follow;
};

} // namespace brindlemoor
