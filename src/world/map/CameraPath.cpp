/*
 * Places the camera rig on a closed Bezier rail by distance and yaw share. Points come from the
 * scene or, when it gives none, from the empties of a model's rail node when the component is
 * created. The segments are then measured once, and the lookups turn a distance into a segment and
 * a time within it. A drag enters through MoveDestination, which splits it into turn and travel
 * and hands both to SetDestination, the one place that moves the rig. The curve arithmetic itself
 * is left to BezierRail.
 */
#include "world/map/CameraPath.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace brindlemoor {
namespace {

/// The drag scale is made for a screen this many pixels wide.
constexpr float REFERENCE_WIDTH = 780;
// On a screen 780 pixels wide the drag scale is 0.75; at 1170 pixels it is 780 / 1170 * 0.75 =
// 0.5, so a drag across a wider screen travels as far.
constexpr float REFERENCE_SHARE = 0.75f;

// All or nothing: a missing value, a wrong count or one part that is not a number gives the whole
// fallback, so a handle is never half read.
glm::vec3 Vector(const nlohmann::json& value, glm::vec3 fallback) {
    if (!value.is_array() || value.size() != 3) return fallback;
    for (const auto& part : value)
        if (!part.is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {std::lerp(a.r, b.r, t), std::lerp(a.g, b.g, t), std::lerp(a.b, b.b, t), std::lerp(a.a, b.a, t)};
}

// Runs from 0 at 0 to 1 at 1. MoveDestination reads it as the share of a drag that turns, so the
// ends matter: no yaw left must give 0.
engine::Curve EaseInOut() {
    const engine::Keyframe keys[] = {{0, 0, 0, 0}, {1, 1, 0, 0}};
    return engine::Curve::Smooth(keys);
}

} // namespace

void PathPoint::Describe(engine::Description<PathPoint>& type) {
    type.Field("position", &PathPoint::position);
    type.Field("rotation", &PathPoint::rotation);
    type.Field("handleprev", &PathPoint::handleprev);
    type.Field("handlenext", &PathPoint::handlenext);
    type.Field("mode", &PathPoint::mode);
    type.Field("tension", &PathPoint::tension);
}

void PathVisual::Describe(engine::Description<PathVisual>& type) {
    type.Field("pathColor", &PathVisual::pathColor);
    type.Field("inactivePathColor", &PathVisual::inactivePathColor);
    type.Field("frustrumColor", &PathVisual::frustrumColor);
    type.Field("handleColor", &PathVisual::handleColor);
}

// The segment lengths and their total are left out because BuildSegmentList derives them from the
// points.
void CameraPath::Describe(engine::Description<CameraPath>& type) {
    type.Field("slotHolder", &CameraPath::slotHolder);
    type.Field("selectedObject", &CameraPath::selectedObject);
    type.Field("points", &CameraPath::points);
    type.Field("visual", &CameraPath::visual);
    type.Field("alwaysShow", &CameraPath::alwaysShow);
    type.Field("destination", &CameraPath::destination);
    type.Field("angle", &CameraPath::angle);
    type.Field("interactionFactor", &CameraPath::interactionFactor);
    type.Field("useLoop", &CameraPath::useLoop);
    type.Field("minPosition", &CameraPath::minPosition);
    type.Field("maxPosition", &CameraPath::maxPosition);
    type.Field("light", &CameraPath::light);
    type.Field("minLightColor", &CameraPath::minLightColor);
    type.Field("maxLightColor", &CameraPath::maxLightColor);
    type.Field("minLightIntensity", &CameraPath::minLightIntensity);
    type.Field("maxLightIntensity", &CameraPath::maxLightIntensity);
    type.Field("useAngle", &CameraPath::useAngle);
    type.Field("angleRange", &CameraPath::angleRange);
    type.Field("angleOffset", &CameraPath::angleOffset);
    type.Field("angleChangeSensitivity", &CameraPath::angleChangeSensitivity);
    type.Field("angleChangeEase", &CameraPath::angleChangeEase);
    type.Field("interactionModifier", &CameraPath::interactionModifier);
    type.Field("rail", &CameraPath::rail);
    type.Field("railNode", &CameraPath::railNode);
}
ENGINE_REGISTER(CameraPath);

void CameraPath::OnCreate() {
    // A curve given by the scene wins; the default only fills an empty one.
    if (angleChangeEase.Keys().empty()) angleChangeEase = EaseInOut();
    PointsFromModel();
}

void CameraPath::OnStart() {
    if (!selectedObject) engine::LogError("No object selected for following path");
    const int width = engine::Canvas::ScreenSize().x;
    // Replaces the scene's value whenever the screen's width is known; otherwise the value already
    // there stays.
    if (width > 0) interactionModifier = REFERENCE_WIDTH / static_cast<float>(width) * REFERENCE_SHARE;
    engine::LogInfo("interactionModifier: {}", interactionModifier);
    BuildSegmentList();
}

void CameraPath::PointsFromModel() {
    // Points given by the scene win over the model's rail.
    if (!points.empty() || !rail) return;
    const engine::ModelNode* holder = rail->Find(railNode);
    if (!holder) {
        engine::LogWarning("{}: no rail node {}", rail->File(), railNode);
        return;
    }
    // The order of the children is the order of the points along the rail.
    for (const int index : holder->children) {
        const engine::ModelNode& node = rail->Nodes()[static_cast<std::size_t>(index)];
        PathPoint& point = points.emplace_back(node.position, node.rotation);
        // Parsing without exceptions turns broken extras into a value that is no object, so that
        // point keeps its place, its turn and its default handles.
        const auto extras = nlohmann::json::parse(node.extras.empty() ? "{}" : node.extras, nullptr, false);
        if (!extras.is_object()) continue;
        point.handleprev = Vector(extras.value("handleprev", nlohmann::json()), point.handleprev);
        point.handlenext = Vector(extras.value("handlenext", nlohmann::json()), point.handlenext);
    }
}

int CameraPath::GetNextIndex(int index) const {
    return BezierRail::NextIndex(index, points.size());
}

glm::vec3 CameraPath::GetBezierPosition(int pointIndex, float time) const {
    return BezierRail::PositionAt(points, pointIndex, time);
}

glm::quat CameraPath::GetLerpRotation(int pointIndex, float time) const {
    return BezierRail::RotationAt(points, pointIndex, time);
}

// The parameters stand in the other order than those of BezierRail::LengthAt, and both are ints,
// so the compiler would not notice a swap.
float CameraPath::GetSegmentLength(int calculationSteps, int waypointIndex) const {
    return BezierRail::LengthAt(points, waypointIndex, calculationSteps);
}

// Must be called again after the points change, since the lookups go on using a list that is
// already there.
void CameraPath::BuildSegmentList() {
    listOfSegmentLengths = BezierRail::Lengths(points, pathLength);
}

float CameraPath::GetPathLength() {
    if (!listOfSegmentLengths) BuildSegmentList();
    return pathLength;
}

// Measures on first use, so a distance can be looked up before OnStart has run.
std::optional<std::pair<int, float>> CameraPath::Find(float distance) {
    if (!listOfSegmentLengths) BuildSegmentList();
    return BezierRail::Find(*listOfSegmentLengths, pathLength, distance);
}

// Angle and destination are stored even when there is no rig or the rail has no length; only the
// placing is skipped then.
void CameraPath::SetDestination(float distance, float value) {
    // The length has to be known before the distance can be reduced by it.
    if (!listOfSegmentLengths) BuildSegmentList();
    // std::clamp would let a NaN through, and it would then stay in every later sum, so a value
    // that is not finite becomes 0.
    angle = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    destination = BezierRail::Reduce(distance, pathLength);
    const auto found = Find(destination);
    if (!found || !selectedObject) return;
    const auto [segment, t] = *found;
    selectedObject->SetPosition(GetBezierPosition(segment, t));
    glm::quat rotation = GetLerpRotation(segment, t);
    // Multiplied from the left, the yaw turns about the upright axis and not the camera's own
    // tilted one, so the horizon stays level. An angle of 0.5 with a range of 10 and no offset
    // gives 5 degrees.
    if (useAngle)
        rotation = glm::angleAxis(glm::radians(angle * angleRange + angleOffset), glm::vec3{0, 1, 0}) * rotation;
    selectedObject->SetRotation(rotation);
}

void CameraPath::MoveDestination(float diff) {
    float a = interactionModifier * interactionFactor * diff;
    // An open rail stops at its ends: from 9 with a maximum of 10, a drag of 3 is cut to 1. The
    // minimum must not exceed the maximum, as std::clamp demands.
    if (!useLoop) {
        const float p = std::clamp(destination + a, minPosition, maxPosition);
        a = p - destination;
        if (light) {
            const float f = minPosition >= maxPosition ? 0 : std::clamp(p / (maxPosition - minPosition), 0.0f, 1.0f);
            light->SetColor(Mix(minLightColor, maxLightColor, f));
            light->SetIntensity(std::lerp(minLightIntensity, maxLightIntensity, f));
        }
    }
    float b = 0;
    if (useAngle) {
        const float sensitivity = angleChangeSensitivity * interactionModifier;
        // The yaw share still free in the drag's direction, signed like the drag: at an angle of
        // 0.5 it is 0.5 forwards and -1.5 backwards.
        const float c = a > 0 ? 1 - angle : -1 - angle;
        b = a > 0 ? std::min(a * sensitivity, c) : std::max(a * sensitivity, c);
        // With the default curve, a forward drag at angle 0 gives k = 1 and only turns, while at
        // angle 1 it gives 0 and only travels. Turning back from a full yaw makes c reach 2,
        // beyond the curve's last key, so the clamp keeps k a share.
        const float k = std::clamp(angleChangeEase.Evaluate(std::abs(c)), 0.0f, 1.0f);
        b *= k;
        a *= 1 - k;
    }
    SetDestination(destination + a, angle + b);
}

// Only looks the place up; the rig and the stored destination stay as they are.
glm::vec3 CameraPath::GetDestination(float distance) {
    const auto found = Find(distance);
    return found ? GetBezierPosition(found->first, found->second) : glm::vec3{0};
}

glm::quat CameraPath::GetRotation(float distance) {
    const auto found = Find(distance);
    return found ? GetLerpRotation(found->first, found->second) : glm::quat{1, 0, 0, 0};
}

} // namespace brindlemoor
