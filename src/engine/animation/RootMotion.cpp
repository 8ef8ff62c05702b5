/*
 * Takes the ground travel and vertical turn of a root joint out of the pose and gives them to the
 * character's node. A pose must run in order: BeginPose clears the sums and binds the root,
 * AddClip adds each clip's weighted stretch, and EndPose pins the joint and hands the motion to
 * Apply. Apply offers it to listeners first, and moves the node or its navigation agent only when
 * there are none. Stretches are measured in the node's space, relative to the heading at their
 * start, so they can be chained and blended.
 */
#include "engine/animation/RootMotion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// A frame never passes more whole loops than this, however short the clip.
constexpr long MOST_LOOPS = 100;
const glm::vec3 UP{0, 1, 0};

// The turn of a rotation about the vertical, in degrees: the twist of its swing-twist split.
float Yaw(const glm::quat& rotation) {
    // The doubled arctangent spans -360..360, so differences of two yaws go through Wrapped: from
    // 170 to -170 is -340, which becomes a turn of 20.
    return glm::degrees(2 * std::atan2(rotation.y, rotation.w));
}

float Wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

glm::quat Turn(float degrees) {
    return glm::angleAxis(glm::radians(degrees), UP);
}

} // namespace

ENGINE_REGISTER(RootMotion);

void RootMotion::Describe(Description<RootMotion>& type) {
    type.Field("root", &RootMotion::root);
}

void RootMotion::SetRoot(Node* joint) {
    root = joint;
    // Forgetting the bound joint makes the next Bind measure the rest pose again and drop the
    // cached tracks.
    bound = nullptr;
}

bool RootMotion::Bind() {
    Node* joint = root.Get();
    if (joint == bound) return bound != nullptr;
    bound = nullptr;
    tracks.clear();
    Node& node = GetNode();
    if (!joint || joint == &node || !joint->IsChildOf(node)) {
        if (joint) LogWarning("Root motion on '{}': the root '{}' is not below it", node.Name(), joint->Name());
        // Clearing the root keeps the warning from coming back every frame.
        root.Reset();
        return false;
    }
    path = joint->Name();
    // Builds the name path from just below the node, such as "Rig/Hips", to be compared with the
    // paths of clip tracks.
    for (Node* above = joint->Parent(); above != &node; above = above->Parent()) path = above->Name() + "/" + path;
    Node& parent = *joint->Parent();
    // Measured once, at binding, so later movement of the bones between the node and the root does
    // not alter the conversion.
    parentToNode = node.WorldToLocal() * parent.LocalToWorld();
    parentTurn = glm::inverse(node.Rotation()) * parent.Rotation();
    restPosition = glm::vec3(parentToNode * glm::vec4(joint->LocalPosition(), 1));
    restYaw = Yaw(parentTurn * joint->LocalRotation());
    bound = joint;
    return true;
}

// Looks a clip's root tracks up once and caches them by the clip's address, even when it has none.
// The returned reference holds until another clip is added to the list.
const RootMotion::Tracks& RootMotion::TracksOf(const Clip& clip) {
    for (const Tracks& known : tracks)
        if (known.clip == &clip) return known;
    Tracks found{.clip = &clip};
    for (const ClipTrack& track : clip.Tracks()) {
        if (track.path != path) continue;
        if (track.channel == ClipChannel::POSITION && track.curves.size() == 3) found.position = &track;
        if (track.channel == ClipChannel::ROTATION && track.curves.size() == 3) found.rotation = &track;
    }
    tracks.push_back(found);
    return tracks.back();
}

glm::vec3 RootMotion::PositionAt(const Tracks& clipTracks, float time) const {
    // A missing track reads as the rest pose at any time, so it adds no travel, and likewise no
    // turn in RotationAt.
    if (!clipTracks.position) return restPosition;
    const auto& curves = clipTracks.position->curves;
    const glm::vec3 local(curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time));
    return glm::vec3(parentToNode * glm::vec4(local, 1));
}

glm::quat RootMotion::RotationAt(const Tracks& clipTracks, float time) const {
    if (!clipTracks.rotation) return Turn(restYaw);
    const auto& curves = clipTracks.rotation->curves;
    return parentTurn * QuatFromEuler({curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time)});
}

RootMotion::Stretch RootMotion::Between(const Tracks& clipTracks, float from, float to) const {
    const float startYaw = Yaw(RotationAt(clipTracks, from));
    // Turns the travel back to the rest heading. With a rest yaw of 0 and a start yaw of 90, a
    // step along +x becomes a step along +z, the way the root faces at rest.
    glm::vec3 travel = Turn(restYaw - startYaw) * (PositionAt(clipTracks, to) - PositionAt(clipTracks, from));
    travel.y = 0; // the root's height stays in the pose
    return {travel, Wrapped(Yaw(RotationAt(clipTracks, to)) - startYaw)};
}

void RootMotion::BeginPose() {
    frame = {};
    weight = 0;
    deltaPosition = glm::vec3(0);
    deltaRotation = glm::quat(1, 0, 0, 0);
    Bind();
}

void RootMotion::AddClip(const Clip& clip, WrapMode wrap, double from, double to, float share) {
    if (!bound || share <= 0) return;
    // Counted before the early return below, so that a clip without root tracks, or one standing
    // still, still has its root pinned by EndPose.
    weight += share;
    const Tracks& clipTracks = TracksOf(clip);
    const double length = clip.Length();
    if ((!clipTracks.position && !clipTracks.rotation) || length <= 0 || from == to) return;
    // One stretch, then another begun in the heading where the first left off.
    const auto then = [](const Stretch& first, const Stretch& second) {
        return Stretch{first.travel + Turn(first.turn) * second.travel, first.turn + second.turn};
    };
    Stretch stretch;
    if (wrap == WrapMode::LOOP) {
        const double low = std::min(from, to);
        const double high = std::max(from, to);
        // Loops are split in double, since running time keeps growing. For a length of 2, going
        // from 1.5 to 6.5 gives 1.5 to 2, two whole loops, then 0 to 0.5.
        const double firstLoop = std::floor(low / length);
        const double lastLoop = std::floor(high / length);
        const auto start = static_cast<float>(low - firstLoop * length);
        const auto end = static_cast<float>(high - lastLoop * length);
        if (firstLoop == lastLoop) {
            stretch = Between(clipTracks, start, end);
        } else {
            const auto whole = static_cast<float>(length);
            stretch = Between(clipTracks, start, whole);
            const Stretch loop = Between(clipTracks, 0, whole);
            const auto loops = static_cast<long>(std::min(lastLoop - firstLoop - 1, static_cast<double>(MOST_LOOPS)));
            for (long i = 0; i < loops; ++i) stretch = then(stretch, loop);
            stretch = then(stretch, Between(clipTracks, 0, end));
        }
        // Played backwards, the same stretch is walked the other way.
        if (to < from) stretch = {-(Turn(-stretch.turn) * stretch.travel), -stretch.turn};
    } else {
        const auto at = [&](double time) {
            if (wrap != WrapMode::PING_PONG) return static_cast<float>(std::clamp(time, 0.0, length));
            // Folds time into a there-and-back period. With a length of 2, both 1.5 and 2.5 land
            // on 1.5, so crossing the far end that way rightly yields no net motion.
            const double phase = time - std::floor(time / (2 * length)) * 2 * length;
            return static_cast<float>(phase <= length ? phase : 2 * length - phase);
        };
        stretch = Between(clipTracks, at(from), at(to));
    }
    // Shares are summed as given and never divided by the total weight, which EndPose uses only to
    // see whether anything was posed.
    frame.travel += stretch.travel * share;
    frame.turn += stretch.turn * share;
}

void RootMotion::EndPose(float deltaTime) {
    Node* joint = bound;
    // The root is asked again because `bound` is a plain pointer, and the joint may have gone
    // since BeginPose.
    if (!joint || weight <= 0 || !root) return;
    // The pose keeps the root over the node's origin and facing as at rest; the travel and the turn go to the node.
    const glm::mat4 nodeToParent = glm::inverse(parentToNode);
    glm::vec3 placed = glm::vec3(parentToNode * glm::vec4(joint->LocalPosition(), 1));
    placed.x = restPosition.x;
    placed.z = restPosition.z;
    joint->SetLocalPosition(glm::vec3(nodeToParent * glm::vec4(placed, 1)));
    const glm::quat turned = parentTurn * joint->LocalRotation();
    // Corrects the yaw in the node's space and converts back to the parent's. A posed yaw of 30
    // over a rest yaw of 0 is turned by -30, while tilt and roll stay.
    joint->SetLocalRotation(glm::normalize(glm::inverse(parentTurn) * Turn(restYaw - Yaw(turned)) * turned));

    // The joint is pinned even in a frame without time; only the node's motion is skipped.
    if (deltaTime <= 0) return;
    Node& node = GetNode();
    // The matrix carries the node's scale as well as its rotation, so a character scaled by 2
    // travels twice as far.
    deltaPosition = glm::mat3(node.LocalToWorld()) * frame.travel;
    const glm::quat rotation = node.Rotation();
    // Expresses a turn about the node's own vertical as a world rotation, ready to be multiplied
    // from the left.
    deltaRotation = glm::normalize(rotation * Turn(frame.turn) * glm::inverse(rotation));
    Apply(deltaPosition, deltaRotation);
}

void RootMotion::Apply(const glm::vec3& worldTravel, const glm::quat& worldTurn) {
    Node& node = GetNode();
    const Ref<RootMotion> self(this);
    bool heard = false;
    // By index: a listener may add or destroy components, this one included.
    for (std::size_t i = 0; self && i < node.Components().size(); ++i) {
        Component* component = node.Components()[i].get();
        auto* listener = dynamic_cast<RootMotionListener*>(component);
        if (!listener || component->IsDestroyed()) continue;
        // Set before the call, so a listener that throws still counts as having taken the motion,
        // and the node is not moved as well.
        heard = true;
        try {
            listener->OnRootMotion(*this, worldTravel, worldTurn);
        } catch (const std::exception& error) {
            LogError("Root motion on '{}': a listener failed: {}", node.Name(), error.what());
        }
    }
    if (heard || !self) return;
    auto* agent = node.GetComponent<NavMeshAgent>();
    if (agent && agent->IsActiveAndEnabled() && !agent->UpdatePosition() && agent->IsOnNavMesh()) {
        agent->Move(worldTravel);
        // The node takes the agent's position rather than the raw travel, so it ends up where the
        // agent says the move led.
        node.SetPosition(agent->NextPosition());
    } else {
        node.SetPosition(node.Position() + worldTravel);
    }
    node.SetRotation(glm::normalize(worldTurn * node.Rotation()));
}

} // namespace engine
