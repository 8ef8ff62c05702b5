/*
 * Runs a timeline that poses actors with clips, fires the clips' events and moves a camera through
 * shots. Begin starts a stretch of it and shows its first moment; after that Animate advances the
 * time, then poses, fires events, films and, at the end, calls End. End gives the camera back and
 * tells the callback. Event handlers and callbacks may stop, restart or destroy the cutscene, so
 * `plays` changes with every start and end, and a pass over events stops once its number is out of
 * date.
 */
#include "engine/animation/Cutscene.h"

#include <algorithm>

#include "engine/animation/ClipMixer.h"
#include "engine/animation/ClipTime.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_REGISTER(Cutscene);

void CutsceneSection::Describe(Description<CutsceneSection>& type) {
    type.Field("name", &CutsceneSection::name);
    type.Field("start", &CutsceneSection::start);
    type.Field("end", &CutsceneSection::end);
}

void CutsceneTrack::Describe(Description<CutsceneTrack>& type) {
    type.Field("clip", &CutsceneTrack::clip);
    type.Field("start", &CutsceneTrack::start);
}

void CutsceneGroup::Describe(Description<CutsceneGroup>& type) {
    type.Field("name", &CutsceneGroup::name);
    type.Field("actor", &CutsceneGroup::actor);
    type.Field("tracks", &CutsceneGroup::tracks);
}

void CameraShot::Describe(Description<CameraShot>& type) {
    type.Field("start", &CameraShot::start);
    type.Field("end", &CameraShot::end);
    type.Field("position", &CameraShot::position);
    type.Field("rotation", &CameraShot::rotation);
    type.Field("fieldOfView", &CameraShot::fieldOfView);
    type.Field("target", &CameraShot::target);
    type.Field("offset", &CameraShot::offset);
}

void Cutscene::Describe(Description<Cutscene>& type) {
    type.Field("speed", &Cutscene::speed);
    type.Field("length", &Cutscene::length);
    type.Field("camera", &Cutscene::camera);
    type.Field("sections", &Cutscene::sections);
    type.Field("groups", &Cutscene::groups);
    type.Field("shots", &Cutscene::shots);
}

Cutscene::Cutscene() = default;
// Destroying the mixers needs ClipMixer as a complete type, which it is here.
Cutscene::~Cutscene() = default;

// A length above 0 is taken as it stands; otherwise the latest end of any section, shot or track
// counts. A clip of 2 s on a track that starts at 3 reaches to 5.
float Cutscene::Length() const {
    if (length > 0) return length;
    float last = 0;
    for (const CutsceneSection& section : sections) last = std::max(last, section.end);
    for (const CameraShot& shot : shots) last = std::max(last, shot.end);
    for (const CutsceneGroup& group : groups)
        for (const CutsceneTrack& track : group.tracks)
            if (track.clip) last = std::max(last, track.start + track.clip->Length());
    return last;
}

CutsceneGroup* Cutscene::Group(std::size_t index) {
    return index < groups.size() ? &groups[index] : nullptr;
}

CutsceneGroup* Cutscene::Group(std::string_view name) {
    for (CutsceneGroup& group : groups)
        if (group.name == name) return &group;
    return nullptr;
}

// A null actor is accepted: the group is then neither posed nor are its events called.
bool Cutscene::SetActor(std::size_t index, Node* actor) {
    CutsceneGroup* group = Group(index);
    if (!group) return false;
    group->actor = actor;
    return true;
}

bool Cutscene::SetActor(std::string_view name, Node* actor) {
    CutsceneGroup* group = Group(name);
    if (!group) return false;
    group->actor = actor;
    return true;
}

// Overwrites the target of every shot; null makes each shot use its own rotation.
void Cutscene::SetFramingTarget(Node* target) {
    for (CameraShot& shot : shots) shot.target = target;
}

bool Cutscene::Play(std::function<void()> callback) {
    return Begin(0, Length(), std::move(callback));
}

bool Cutscene::PlaySection(std::string_view name, std::function<void()> callback) {
    for (const CutsceneSection& section : sections)
        if (section.name == name) return Begin(section.start, section.end, std::move(callback));
    LogWarning("Cutscene '{}' has no section '{}'", Name(), name);
    return false;
}

bool Cutscene::Begin(float start, float end, std::function<void()> callback) {
    if (!IsActiveAndEnabled()) {
        LogWarning("Cutscene '{}' cannot play while it is switched off", Name());
        return false;
    }
    // The play it replaces has ended, and is told so; what it is told may end this one too.
    const Ref<Cutscene> self(this);
    if (playing) End();
    if (!self || !IsActiveAndEnabled()) return false;
    // A pass over events still running from the earlier play sees the new number and stops.
    ++plays;
    playing = true;
    // Events at the very start are not fired here but in the first Animate, which reads this flag.
    fresh = true;
    from = start;
    to = end;
    time = start;
    onEnd = std::move(callback);
    JoinAnimation(*this);
    // Shows the first moment at once, without waiting for the next frame.
    Pose();
    Film();
    return true;
}

void Cutscene::Stop() {
    if (playing) End();
}

// The end callback is called and the camera given back here too, as for any other stop.
void Cutscene::OnDisable() {
    Stop();
}

void Cutscene::Animate(float deltaTime) {
    if (!playing) return;
    const float previous = time;
    time += deltaTime * speed;
    // A section may end before it starts; it is then done once the time falls to its end, which
    // takes a speed below 0.
    const bool forward = to >= from;
    const bool done = forward ? time >= to : time <= to;
    // Pose and events stop exactly at the end: with an end of 5, a step from 4.98 to 5.03 counts
    // as 5, and an event at 5.01 stays silent.
    if (done) time = to;
    Pose();
    // False means a handler ended, replaced or destroyed this play, so neither the camera nor End
    // may be touched for it.
    if (!Call(previous, std::exchange(fresh, false))) return;
    // Films after the handlers have run, so that the camera looks at a target where they left it.
    Film();
    if (done) End();
}

void Cutscene::Pose() {
    // Both lists run parallel to `groups`: the mixer of each group and the actor it is bound to.
    if (mixers.size() != groups.size()) {
        mixers.resize(groups.size());
        mixed.resize(groups.size());
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Node* actor = groups[i].actor.Get();
        if (!actor) continue;
        if (!mixers[i]) mixers[i] = std::make_unique<ClipMixer>();
        ClipMixer& mixer = *mixers[i];
        // A new actor is bound afresh; the old one keeps the pose it was last given.
        if (mixed[i].Get() != actor) {
            mixer.Clear();
            mixed[i] = actor;
        }
        bool any = false;
        for (const CutsceneTrack& track : groups[i].tracks) {
            // A track that has not started leaves the actor to the others. One past its clip's end
            // still adds its wrapped time, so a run-once clip holds its last pose.
            if (!track.clip || time < track.start) continue;
            const float clipLength = track.clip->Length();
            // For a looping clip of 2 s on a track that starts at 3, time 5.5 is 2.5 on the track
            // and 0.5 in the clip.
            const float local = detail::WrappedTime(track.clip->Wrap(), time - track.start, clipLength);
            // Each track a layer of its own: a later one overrides an earlier one.
            mixer.Add(mixer.Bind(*actor, track.clip), local, 1);
            mixer.EndLayer(1);
            any = true;
        }
        if (any) mixer.Apply();
    }
}

// Fires the events between `previous` and the current time, track by track. Returns false when a
// handler ended this play or destroyed the cutscene.
bool Cutscene::Call(float previous, bool first) {
    const Ref<Cutscene> self(this);
    const std::uint32_t play = plays;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (std::size_t k = 0; k < groups[i].tracks.size(); ++k) {
            // Copied, so the clip outlives a handler that replaces it.
            const std::shared_ptr<Clip> clip = groups[i].tracks[k].clip;
            const float start = groups[i].tracks[k].start;
            if (!clip || time < start) continue;
            // For a track that begins within this frame this is negative: with a start at 2 and a
            // step from 1.98 to 2.03, events from 0 to 0.03 of the clip are passed, the one at 0
            // included.
            const double since = previous - start;
            bool going = true;
            detail::VisitEvents(*clip, clip->Wrap(), std::max(since, 0.0), time - start, first || since <= 0,
                                [&](const ClipEvent& event) {
                                    // Looked up for each event, as an earlier handler may have
                                    // changed or destroyed the actor. Without one only this
                                    // track's pass ends; `going` stays true and the next track
                                    // follows.
                                    Node* actor = groups[i].actor.Get();
                                    if (!actor) return false;
                                    if (!detail::CallOperation(*actor, event.function, event.argument))
                                        LogWarning("Cutscene '{}': no component of '{}' has the operation '{}'", Name(),
                                                   actor->Name(), event.function);
                                    // `self` comes first, since the members after it are gone with
                                    // the cutscene.
                                    going = self && plays == play && playing;
                                    return going;
                                });
            if (!going) return false;
        }
    }
    return true;
}

void Cutscene::Film() {
    Camera* lens = camera.Get();
    const CameraShot* shot = nullptr;
    // Both ends belong to a shot and the first match wins: at time 2, shots of 0 to 2 and 2 to 4
    // give the one listed first.
    for (const CameraShot& each : shots)
        if (each.start <= time && time <= each.end) {
            shot = &each;
            break;
        }
    if (!lens || !shot) {
        // Between shots the camera goes back to where it was, and the next shot saves its state
        // again.
        GiveBackCamera();
        return;
    }
    Node& node = lens->GetNode();
    // Saved only on the step into filming; on later frames the camera already stands where a shot
    // put it.
    if (!filming) {
        filming = true;
        cameraPosition = node.LocalPosition();
        cameraRotation = node.LocalRotation();
        cameraFieldOfView = lens->FieldOfView();
    }
    node.SetPosition(shot->position);
    if (Node* target = shot->target.Get())
        node.LookAt(target->Position() + shot->offset);
    else
        node.SetRotation(QuatFromEuler(shot->rotation));
    // A shot without a field of view takes the saved one, not the current one, which an earlier
    // shot may have set.
    lens->SetFieldOfView(shot->fieldOfView > 0 ? shot->fieldOfView : cameraFieldOfView);
}

void Cutscene::GiveBackCamera() {
    if (!filming) return;
    // Cleared even if the camera no longer exists, so the saved values are used once at most.
    filming = false;
    Camera* lens = camera.Get();
    if (!lens) return;
    lens->GetNode().SetLocalPosition(cameraPosition);
    lens->GetNode().SetLocalRotation(cameraRotation);
    lens->SetFieldOfView(cameraFieldOfView);
}

void Cutscene::End() {
    // The play is fully closed before the callback runs, so the callback finds the cutscene
    // stopped and may start it again.
    playing = false;
    ++plays;
    LeaveAnimation();
    GiveBackCamera();
    // Emptying `onEnd` first lets a Play inside the callback store its own, and keeps this one
    // from being called twice.
    if (auto callback = std::exchange(onEnd, {})) {
        try {
            callback();
        } catch (const std::exception& error) {
            LogError("Cutscene '{}': the end callback failed: {}", Name(), error.what());
        }
    }
}

} // namespace engine
