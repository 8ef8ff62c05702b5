/*
 * Shows a pooled marker on the ground with an animation, particles and a sound. Init readies a
 * spawned marker, after which Trigger can be called repeatedly on the same one, moving it and
 * starting its effects over. OnEnd and Destroy rewind the animation, so the next use starts from
 * its first frame.
 */
#include "world/map/Waypoint.h"

#include <glm/gtc/quaternion.hpp>

#include "app/Controller.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "foundation/utils/AnimationExtensions.h"
#include "presentation/audio/AudioManager.h"

namespace brindlemoor {

void Waypoint::Describe(engine::Description<Waypoint>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("animator", &Waypoint::animator);
    type.Field("particles", &Waypoint::particles);
    type.Operation("OnEnd", &Waypoint::OnEnd);
}
ENGINE_REGISTER(Waypoint);

void Waypoint::Rewind() {
    if (animator) Harrowfen::Utils::AnimationExtensions::Reset(*animator);
}

Waypoint* Waypoint::Init() {
    Rewind();
    if (particles) particles->Clear();
    return this;
}

void Waypoint::Trigger(glm::vec3 point, glm::vec3 normal) {
    GetNode().SetPosition(point);
    // A zero normal cannot be normalised, so it counts as flat ground.
    const glm::vec3 up = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3{0, 1, 0};
    // The marker's forward axis along the ground's normal: it lies on the slope it was tapped on.
    const glm::vec3 side = std::abs(up.y) < 0.99f ? glm::vec3{0, 1, 0} : glm::vec3{0, 0, 1};
    // The second vector must not be parallel to the first. On flat ground, where up is 0, 1, 0,
    // the world's up would be, so the z axis is used instead.
    GetNode().SetRotation(glm::quatLookAtLH(up, side));
    if (AudioManager* audio = Controller::Instance() ? Controller::AudioManager() : nullptr)
        audio->PlayOneShot(AudioManager::SoundEventName::tap, point);
    // Stopping before playing lets a new tap cut short the effects of the last one.
    if (particles) {
        particles->Stop(true);
        particles->Play();
    }
    if (animator) {
        animator->Stop();
        animator->Play();
    }
}

void Waypoint::OnEnd() {
    Rewind();
}

void Waypoint::Destroy() {
    Rewind();
    Poolable::Destroy();
}

} // namespace brindlemoor
