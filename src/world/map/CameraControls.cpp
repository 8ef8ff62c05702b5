/*
 * Steers the world's camera along its closed rail by touch, by timed pans, by riding along with a
 * walk or by direct setting. Press, Release and CancelTouches only note the state of up to two
 * touches; Update reads it, works out movement, zoom and pitch, and shifts the path's destination.
 * PanTo and FollowWalk move that same destination over time, so they stop a running glide first. A
 * new press, a pan or a direct setting ends the ride.
 */
#include "world/map/CameraControls.h"

#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/animation/SmoothDamp.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "world/agents/AgentOrrin.h"
#include "world/environment/PhotoEffect.h"
#include "world/map/CameraPath.h"
#include "world/map/Slot.h"
#include "world/map/World.h"

namespace brindlemoor {
namespace {

/// The rail's travel for a drag is measured against this many pixels of a full screen width.
constexpr float DRAG_SCALE = 2000;
// Rail units per frame below which a glide counts as having stopped.
constexpr float INERTIA_END = 0.01f;
/// Metres between the eyes of a capture.
constexpr float STEREO_SEPARATION = 0.064f;
/// Seconds that the camera riding along with a walk takes to catch up with him: it swings over to him smoothly and
/// then keeps pace.
constexpr float FOLLOW_LAG = 0.4f;
/// Rail units from the end's view at which the ride ends, once he stands still.
constexpr float FOLLOW_SETTLED = 0.05f;

} // namespace

void CameraControls::Describe(engine::Description<CameraControls>& type) {
    type.Field("photoEffect", &CameraControls::photoEffect);
    type.Field("worldCamera", &CameraControls::worldCamera);
    type.Field("path", &CameraControls::path);
    type.Field("world", &CameraControls::world);
    type.Field("panFactor", &CameraControls::panFactor);
    type.Field("useZoom", &CameraControls::useZoom);
    type.Field("maxZoom", &CameraControls::maxZoom);
    type.Field("minPitch", &CameraControls::minPitch);
    type.Field("maxPitch", &CameraControls::maxPitch);
    type.Field("pitchSensitivity", &CameraControls::pitchSensitivity);
    type.Field("easingFactor", &CameraControls::easingFactor);
    type.Field("backCamera", &CameraControls::backCamera);
    type.Field("Render360", &CameraControls::Render360);
    type.Operation("Render360Func", &CameraControls::Render360Func);
}
ENGINE_REGISTER(CameraControls);

engine::Camera* CameraControls::WorldCamera() const {
    return worldCamera.Get();
}

CameraPath* CameraControls::Path() const {
    return path.Get();
}

void CameraControls::OnStart() {
    if (path) path->SetDestination(path->destination, 0);
    // The starting field of view is the base from which Update takes the zoom away.
    if (worldCamera) cameraFOV = worldCamera->FieldOfView();
    zoom = pitch = 0;
}

void CameraControls::Press(int id, const engine::PointerEvent& event) {
    // Two touches are followed, with ids 0 and 1; further fingers are ignored.
    if (id < 0 || id > 1) return;
    const int other = 1 - id;
    isPress[id] = isDown[id] = true;
    isRelease[id] = false;
    // Only the address is kept, and Update reads the positions through it, so the event must stay
    // alive until the touch has been let go.
    data[id] = &event;
    // Without this the first movement would be measured from where the previous touch with this id
    // ended, and the camera would jump.
    seenAt[id] = event.position;
    follow.reset();
    pinched[id] = false;
    // A lone press can always become a tap, even one that comes and goes within a frame after a drag.
    if (!Active(other)) waiting = true;
}

// Only marks the lifting. The touch stays active until the next Update, which decides on a tap or
// a glide, so a press and release between two updates is not lost.
void CameraControls::Release(int id, const engine::PointerEvent& event) {
    if (id < 0 || id > 1) return;
    isRelease[id] = true;
    isPress[id] = isDown[id] = false;
    data[id] = &event;
}

// No release is marked, so the touches end without a tap and without starting a glide.
void CameraControls::CancelTouches() {
    for (int i = 0; i < 2; ++i) {
        isPress[i] = isDown[i] = isRelease[i] = false;
        data[i] = nullptr;
    }
}

bool CameraControls::Active(int i) const {
    return data[i] && (isDown[i] || isPress[i] || isRelease[i]);
}

// Takes the movement since the last call and moves the mark along, so a second call in the same
// frame would give zero. The touch must have its event.
glm::vec2 CameraControls::DeltaOf(int i) {
    const glm::vec2 now = data[i]->position;
    const glm::vec2 moved = now - seenAt[i];
    seenAt[i] = now;
    return moved;
}

glm::vec2 CameraControls::AverageVector(const std::vector<glm::vec2>& vectors) {
    // An empty list would otherwise divide by zero.
    if (vectors.empty()) return glm::vec2{0};
    glm::vec2 sum{0};
    for (const glm::vec2& vector : vectors) sum += vector;
    return sum / static_cast<float>(vectors.size());
}

void CameraControls::SingleTouch(int i) {
    delta = DeltaOf(i);
    if (isPress[i]) {
        waiting = waiting && !pinched[i];
    } else if (waiting) {
        const glm::vec2 moved = data[i]->position - data[i]->pressPosition;
        if (glm::dot(moved, moved) > TAP_SLOP_SQUARED) waiting = false;
    }
    if (!isRelease[i]) return;
    // The glide carries on from the finger's last movement: a finger that stood still as it lifted leaves the
    // camera where it is.
    easing = true;
    // Copied out because the event is let go before the listeners and the world hear of the tap.
    const glm::vec2 pressedAt = data[i]->pressPosition;
    // A finger that took part in a pinch never ends as a tap, even if it is the last one left on
    // the screen.
    const bool tap = waiting && !pinched[i];
    data[i] = nullptr;
    if (!tap) return;
    tapped.Raise(pressedAt);
    if (world) world->HandleClick(pressedAt);
}

void CameraControls::Update() {
    const float frame = engine::Time::DeltaTime();
    if (follow) FollowStep(frame);
    if (Active(0) && Active(1)) {
        waiting = false;
        // Remembered for each finger until its next press, as one of them may stay down alone
        // afterwards.
        pinched = {true, true};
        delta = (DeltaOf(0) + DeltaOf(1)) / 2.0f;
        const float s0 = glm::distance(data[0]->pressPosition, data[1]->pressPosition);
        const float s1 = glm::distance(data[0]->position, data[1]->position);
        // Fingers put down 200 pixels apart and now 300 apart give a zoom of 0.5; 400 or more
        // gives 1, and closer than at the start gives 0. Two presses on the same spot leave the
        // zoom as it was.
        if (s0 > 0) zoom = std::min(std::max(0.0f, s1 / s0 - 1), 1.0f);
        // If only one finger lifts, the other carries on as a single touch, and the glide waits
        // for it.
        if (isRelease[0] && isRelease[1]) easing = true;
        for (int i = 0; i < 2; ++i)
            if (isRelease[i]) data[i] = nullptr;
    } else if (Active(0)) {
        SingleTouch(0);
    } else if (Active(1)) {
        SingleTouch(1);
    } else {
        // With no touch and no glide the path is not touched at all, which leaves it to the pans,
        // the ride and the setters.
        if (!easing) return;
        // The glide runs on sideways only, while zoom and pitch shrink back towards zero.
        delta = {delta.x * easingFactor, 0};
        zoom *= easingFactor;
        pitch *= easingFactor;
    }
    // A release counts for one update only.
    isRelease = {false, false};

    if (useZoom && worldCamera) {
        worldCamera->SetFieldOfView(cameraFOV - maxZoom * zoom);
        // The limits grow with the zoom: at zoom 0 both are 0 and the camera looks level, at 0.5
        // half the range is open. `minPitch` must not exceed `maxPitch`.
        pitch = std::clamp(pitch + delta.y * pitchSensitivity, minPitch * zoom, maxPitch * zoom);
        worldCamera->GetNode().SetLocalEulerAngles({pitch, 0, 0});
    }

    deltaBuffer.push_back(delta);
    if (deltaBuffer.size() > DELTA_SAMPLES) deltaBuffer.erase(deltaBuffer.begin());
    // A drag is smoothed over the last few movements; a glide takes the newest, already eased one,
    // as the average would drag older movements along.
    const glm::vec2 v = easing ? deltaBuffer.back() : AverageVector(deltaBuffer);
    const int width = engine::Canvas::ScreenSize().x;
    // A movement of 10 pixels on a screen 1000 wide, in a frame of 0.02 seconds, gives 10 / 1000 *
    // 2000 * 0.02 = 0.4 rail units.
    const float b = width > 0 ? v.x / static_cast<float>(width) * DRAG_SCALE * frame : 0;
    // With zoom in use, the glide also has to last until the zoom has faded; ended sooner, it
    // would leave the view partly zoomed.
    if (std::abs(b) < INERTIA_END && (std::abs(zoom) < 1e-5f || !useZoom)) easing = false;
    if (path) path->MoveDestination(-b);
}

// Callers must have checked `path`. At most one turn is added or taken away, so the result is the
// nearer way only while target and current position lie within one and a half lengths of each
// other.
float CameraControls::ShortWayTo(float target) const {
    // Round the closed rail whichever way is shorter: the end may lie beyond either end of the rail.
    const float length = path->GetPathLength();
    const float current = path->destination;
    // On a rail of length 100, going from 95 to 5 gives 105: ten units onward instead of ninety
    // back.
    if (target - current < -length / 2) return target + length;
    if (target - current > length / 2) return target - length;
    return target;
}

// Returns the seconds the pan will take, 0 without a path.
float CameraControls::PanTo(const Slot& slot) {
    panTween.Kill();
    follow.reset();
    easing = false;
    if (!path) return 0;
    const float current = path->destination;
    const float end = ShortWayTo(slot.cameraPathPoint);
    const Model* model = Controller::Model();
    const float speed = model ? model->CutscenesSpeed() : 1.0f;
    // `panFactor` is the seconds per rail unit, so the time grows with the distance. A cutscene
    // speed of 2 halves it, and a speed of 0 or less counts as 1.
    const float duration = std::abs(end - current) * panFactor / (speed > 0 ? speed : 1.0f);

    CameraPath* rail = path.Get();
    float travelled = current;
    // Two tweens run side by side on one rail: this one turns the angle back to 0, the other moves
    // the distance. Each setter passes on the other's present value, so neither undoes the other's
    // work.
    angleTween = engine::Tween::To(
                     *this, [rail] { return rail->angle; },
                     [rail](float value) { rail->SetDestination(rail->destination, value); }, 0, duration)
                     .Ease(engine::Ease::IN_OUT_CUBIC)
                     .OnComplete([this] { angleTween = {}; });
    panTween = engine::Tween::To(
                   *this, [travelled] { return travelled; },
                   [rail](float value) { rail->SetDestination(value, rail->angle); }, end, duration)
                   .Ease(engine::Ease::IN_OUT_CUBIC)
                   .OnComplete([this] { panTween = {}; });
    return duration;
}

void CameraControls::PanToInstant(const Slot& slot) {
    panTween.Kill();
    follow.reset();
    easing = false;
    if (!path) return;
    const float end = ShortWayTo(slot.cameraPathPoint);
    path->SetDestination(path->destination, 0);
    path->SetDestination(end, 0);
}

void CameraControls::FollowWalk(AgentOrrin& walker, const Slot& from, const Slot& to) {
    if (!path) return;
    panTween.Kill();
    angleTween.Kill();
    easing = false;
    const float length = path->GetPathLength();
    float toPoint = to.cameraPathPoint;
    // The end is moved by a whole turn when that is shorter, so that shares between the two points
    // follow the short way. With length 100, from 90 to 10 becomes 90 to 110, and half the walk
    // lies at 100.
    if (toPoint - from.cameraPathPoint > length / 2) toPoint -= length;
    if (toPoint - from.cameraPathPoint < -length / 2) toPoint += length;
    // The places of both slots are copied, so a slot that moves later does not change the ride.
    follow = Follow{.walker = &walker,
                    .from = from.GetNode().Position(),
                    .to = to.GetNode().Position(),
                    .fromPoint = from.cameraPathPoint,
                    .toPoint = toPoint};
}

void CameraControls::FollowStep(float frame) {
    // The ride ends by itself when the walker or the path is gone.
    AgentOrrin* walker = follow->walker.Get();
    if (!walker || !path) {
        follow.reset();
        return;
    }
    const engine::NavMeshAgent* agent = walker->NavAgent();
    const bool walking = agent && agent->HasPath();
    // How far he has come, measured on the ground between the two ends, walking or stopped short.
    float share = 1;
    // Height is left out. When both ends lie on the same spot there is no way to measure, and the
    // share stays 1.
    const glm::vec2 way{follow->to.x - follow->from.x, follow->to.z - follow->from.z};
    if (glm::dot(way, way) > 0) {
        const glm::vec3 at = walker->GetNode().Position();
        const glm::vec2 come{at.x - follow->from.x, at.z - follow->from.z};
        // The walker's place is projected onto the straight line between the ends: on a way from
        // (0, 0) to (10, 0), standing at (4, 3) gives 0.4, and a detour to the side does not
        // count.
        share = std::clamp(glm::dot(come, way) / glm::dot(way, way), 0.0f, 1.0f);
    }
    const float end = ShortWayTo(follow->fromPoint + (follow->toPoint - follow->fromPoint) * share);
    // The speeds live in `follow` from frame to frame; the damping needs them to go on smoothly.
    const float reached = engine::SmoothDamp(path->destination, end, follow->speed, FOLLOW_LAG, frame);
    const float turned = engine::SmoothDamp(path->angle, 0, follow->turnSpeed, FOLLOW_LAG, frame);
    path->SetDestination(reached, turned);
    // The walker needs a path by the first step: standing at the start with the camera already
    // there would count as settled. If he stops short, the ride ends at the view for that spot,
    // not at the far slot's.
    if (!walking && std::abs(end - reached) < FOLLOW_SETTLED) {
        path->SetDestination(end, 0);
        follow.reset();
    }
}

// Also turns the camera's angle back to 0; use SetCameraPositionAndAngle to give one.
void CameraControls::SetCameraPosition(float value) {
    follow.reset();
    if (path) path->SetDestination(value, 0);
}

void CameraControls::SetCameraPositionAndAngle(float value, float angle) {
    follow.reset();
    if (path) path->SetDestination(value, angle);
}

float CameraControls::GetCameraPosition() const {
    return path ? path->destination : 0;
}

void CameraControls::Render360Func() {
    engine::Camera* camera = worldCamera.Get();
    if (!camera) return;
    std::vector<engine::Camera*> cameras;
    if (engine::Camera* back = backCamera.Get()) cameras.push_back(back);
    cameras.push_back(camera);
    const engine::Node& node = camera->GetNode();
    // Each eye is moved by half the separation, 0.032, along the camera's own sideways axis, so
    // the pair turns with the view.
    const glm::vec3 apart = node.Rotation() * glm::vec3{STEREO_SEPARATION / 2, 0, 0};
    const int side = std::max(Render360, 1);
    const bool left = cubemapLeft.Render(cameras, node.Position() - apart, side);
    const bool right = cubemapRight.Render(cameras, node.Position() + apart, side);
    if (!left || !right) {
        engine::LogError("The world could not be captured all round");
        // An earlier capture is cleared too, so a failed one leaves no old picture behind.
        equirect = {};
        return;
    }
    // Both eyes share one square picture, each filling a half twice as wide as high: the left
    // starts at row 0, the right at row `side`. A side of 1024 makes 2048 by 2048 pixels of four
    // values each.
    equirect = {.width = 2 * side, .height = 2 * side, .pixels = {}};
    equirect.pixels.resize(static_cast<std::size_t>(equirect.width) * static_cast<std::size_t>(equirect.height) * 4);
    cubemapLeft.ToEquirect(equirect, 0, side);
    cubemapRight.ToEquirect(equirect, side, side);
}

} // namespace brindlemoor
