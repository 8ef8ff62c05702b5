/*
 * Flies a pooled icon from a point of the world to a point of the screen. Init stores both ends
 * and starts a tween that runs time from 0 to 1; Update then places and scales the icon from time
 * each frame. When the tween completes, Arrive runs the callback, blinks the coin counter and ends
 * in Destroy, which also serves a flight that is cut short. The screen target is turned into a
 * world point at each placement, so the flight follows a camera that moves meanwhile.
 */
#include "world/map/WorldParticle.h"

#include <algorithm>

#include "app/Controller.h"
#include "engine/animation/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Bezier.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/hud/MenuResource.h"
#include "world/map/CameraControls.h"
#include "world/map/LocationPin.h"
#include "world/map/World.h"

namespace brindlemoor {
namespace {

constexpr float SWELL_UNTIL = 0.2f;
constexpr float SMALLEST = 0.2f;
constexpr float LARGEST = 0.8f;
constexpr float LANDING = 0.08f;
constexpr float IN_FRONT_OF_NEAR_PLANE = 0.1f;

} // namespace

void WorldParticle::Describe(engine::Description<WorldParticle>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("model", &WorldParticle::model);
    type.Field("sprite", &WorldParticle::sprite);
}
ENGINE_REGISTER(WorldParticle);

// Two straight ramps that meet at 0.8 when t is 0.2, so the size does not jump. At t = 0.1 the
// scale is 0.5, halfway from 0.2 to 0.8; at t = 0.6 it is 0.44, halfway from 0.8 to 0.08.
float WorldParticle::ScaleAt(float t) {
    if (t < SWELL_UNTIL) return std::lerp(SMALLEST, LARGEST, t / SWELL_UNTIL);
    return std::lerp(LARGEST, LANDING, (t - SWELL_UNTIL) / (1 - SWELL_UNTIL));
}

WorldParticle* WorldParticle::Init(std::shared_ptr<const engine::Sprite> icon, glm::vec3 source, glm::vec2 target,
                                   std::function<void()> completion) {
    Init(std::move(icon), source, glm::vec3{0}, target, std::move(completion));
    // Has to come after the call, which sets the flag to true. The placement made in there is at
    // time 0, the start of either path.
    useBezier = false;
    return this;
}

WorldParticle* WorldParticle::Init(std::shared_ptr<const engine::Sprite> icon, glm::vec3 source, glm::vec3 mid,
                                   glm::vec2 target, std::function<void()> completion) {
    if (sprite) sprite->SetSprite(std::const_pointer_cast<engine::Sprite>(icon));
    sourceWorld = source;
    midWorld = mid;
    callback = std::move(completion);
    useBezier = true;
    GetNode().SetPosition(source);
    GetNode().SetLocalScale(glm::vec3{1});
    if (model) model->SetLocalScale(glm::vec3{1});
    const World* world = World::Current();
    cameraWorld = world && world->CameraControl() ? world->CameraControl()->WorldCamera() : engine::Camera::Main();
    // Slightly beyond the near plane, since a point nearer than that would be clipped. The 1 is
    // only a filler: without a camera Place returns before it uses the target.
    const float depth = cameraWorld ? cameraWorld->NearPlane() + IN_FRONT_OF_NEAR_PLANE : 1;
    targetScreen = {target.x, target.y, depth};
    time = 0;
    flight = engine::Tween::To(
                 *this, [this] { return time; }, [this](float value) { time = value; }, 1, FLIGHT_SECONDS)
                 .OnComplete([this] { Arrive(); });
    Place();
    return this;
}

void WorldParticle::Update() {
    Place();
}

void WorldParticle::Place() {
    if (!cameraWorld) return;
    if (model) FaceCamera(*model, *cameraWorld);
    const glm::vec3 target = cameraWorld->ScreenToWorldPoint(targetScreen);
    // The same point serves as both inner controls, so the curve is pulled towards it: halfway,
    // the icon is at one eighth source, three quarters mid and one eighth target.
    const glm::vec3 at = useBezier ? Harrowfen::Utils::CubicBezier(sourceWorld, midWorld, midWorld, target, time)
                                   : glm::mix(sourceWorld, target, time);
    GetNode().SetPosition(at);
    GetNode().SetLocalScale(glm::vec3{ScaleAt(time)});
}

void WorldParticle::Arrive() {
    // Emptied before it is called, so the Destroy below finds nothing left to run.
    if (auto call = std::exchange(callback, nullptr)) call();
    if (HeaderUI* header = Controller::Instance() ? Controller::HeaderUI() : nullptr)
        if (MenuResource* coins = header->ResourceCoins()) coins->Blink();
    Destroy();
}

void WorldParticle::Destroy() {
    if (sprite) sprite->SetSprite(nullptr);
    // Exactly once, even for a flight cut short.
    if (auto call = std::exchange(callback, nullptr)) call();
    cameraWorld.Reset();
    // The tween's functions hold this object, which the pool may hand out again; one left running
    // would write into the next flight's time.
    flight.Kill();
    Poolable::Destroy();
}

} // namespace brindlemoor
