// Cutscenes: the story's short films played in the world, with its own actors, cameras and calls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animated.h"
#include "engine/animation/Clip.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class ClipMixer;

/// A named stretch of a cutscene, which can be played alone.
struct CutsceneSection {
    std::string name;
    float start = 0;
    float end = 0;

    static void Describe(Description<CutsceneSection>& type);
};

/// A clip played on its group's actor from `start` seconds into the cutscene: its curves animate the actor's
/// placement, parts and fields, its events call the actor's operations.
struct CutsceneTrack {
    std::shared_ptr<Clip> clip;
    float start = 0;

    static void Describe(Description<CutsceneTrack>& type);
};

/// One part of the cast: the node that its tracks act on, which can be swapped for another.
struct CutsceneGroup {
    std::string name;
    Ref<Node> actor;
    std::vector<CutsceneTrack> tracks;

    static void Describe(Description<CutsceneGroup>& type);
};

/// From `start` to `end` seconds, the cutscene's camera stands at `position` in the world, turned by `rotation`
/// (Euler degrees), or, with a framing target, turned to look at the target's position plus `offset` however it
/// moves. A field of view of 0 keeps the camera's own.
struct CameraShot {
    float start = 0;
    float end = 0;
    glm::vec3 position{0};
    glm::vec3 rotation{0};
    float fieldOfView = 0;
    Ref<Node> target;
    glm::vec3 offset{0};

    static void Describe(Description<CameraShot>& type);
};

/// Plays its groups' tracks and its camera's shots over `length` seconds (or to the end of the last of its sections,
/// tracks and shots), in the animation phase, at scaled time times `speed`. Actors hold their last pose when it
/// ends; the camera gets back the placement and field of view it had before the first shot.
///
/// Each play has one end callback, which runs exactly once: when the play reaches its end, or is stopped, replaced
/// by another play, or ended by the cutscene being switched off or destroyed. So whoever waits for a cutscene is
/// always let go. A call made by a track may destroy anything, the cutscene too.
class Cutscene : public Component, private detail::Animated {
public:
    static void Describe(Description<Cutscene>& type);

    Cutscene();
    ~Cutscene() override;
    Cutscene(const Cutscene&) = delete;
    Cutscene& operator=(const Cutscene&) = delete;

    /// Plays the whole cutscene from its start. False, with a warning, when it is switched off or on an inactive node:
    /// nothing plays and the callback is not kept.
    bool Play(std::function<void()> onEnd = {});
    /// Plays one section once; false, in the same way, also for a section it does not have.
    bool PlaySection(std::string_view section, std::function<void()> onEnd = {});
    void Stop();
    bool IsPlaying() const { return playing; }
    /// Seconds from the cutscene's start.
    float Time() const { return time; }
    float Length() const;
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    const std::vector<CutsceneSection>& Sections() const { return sections; }
    /// Null past the last group, or for a name it does not have.
    CutsceneGroup* Group(std::size_t index);
    CutsceneGroup* Group(std::string_view name);
    /// Gives a group another actor, also while playing; false when there is no such group.
    bool SetActor(std::size_t group, Node* actor);
    bool SetActor(std::string_view group, Node* actor);
    /// The shots, whose framing targets may be changed.
    std::vector<CameraShot>& Shots() { return shots; }
    /// Every shot frames `target`.
    void SetFramingTarget(Node* target);
    Camera* GetCamera() const { return camera.Get(); }
    void SetCamera(Camera* value) { camera = value; }

protected:
    void OnDisable() override;

private:
    bool Begin(float from, float to, std::function<void()> callback);
    void Animate(float deltaTime) override;
    /// Poses the actors at `time`.
    void Pose();
    /// Makes the calls passed since `previous`; false when a call destroyed the cutscene or ended its play.
    bool Call(float previous, bool first);
    void Film();
    void End();
    void GiveBackCamera();

    std::vector<CutsceneSection> sections;
    std::vector<CutsceneGroup> groups;
    std::vector<CameraShot> shots;
    Ref<Camera> camera;
    float speed = 1;
    float length = 0;

    std::vector<std::unique_ptr<ClipMixer>> mixers; // one per group
    std::vector<Ref<Node>> mixed;                   // the actor each mixer was bound to
    std::function<void()> onEnd;
    bool playing = false;
    bool fresh = false; // the next advance also makes the calls at its start
    float time = 0;
    float from = 0;
    float to = 0;
    std::uint32_t plays = 0; // counts plays, so that a call that starts or ends one ends the pass

    bool filming = false;
    glm::vec3 cameraPosition{0};
    glm::quat cameraRotation{1, 0, 0, 0};
    float cameraFieldOfView = 0;
};

} // namespace engine
