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
constexpr float REFERENCE_SHARE = 0.75f;

glm::vec3 Vector(const nlohmann::json& value, glm::vec3 fallback) {
    if (!value.is_array() || value.size() != 3) return fallback;
    for (const auto& part : value)
        if (!part.is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {std::lerp(a.r, b.r, t), std::lerp(a.g, b.g, t), std::lerp(a.b, b.b, t), std::lerp(a.a, b.a, t)};
}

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
    if (angleChangeEase.Keys().empty()) angleChangeEase = EaseInOut();
    PointsFromModel();
}

void CameraPath::OnStart() {
    if (!selectedObject) engine::LogError("No object selected for following path");
    const int width = engine::Canvas::ScreenSize().x;
    if (width > 0) interactionModifier = REFERENCE_WIDTH / static_cast<float>(width) * REFERENCE_SHARE;
    engine::LogInfo("interactionModifier: {}", interactionModifier);
    BuildSegmentList();
}

void CameraPath::PointsFromModel() {
    if (!points.empty() || !rail) return;
    const engine::ModelNode* holder = rail->Find(railNode);
    if (!holder) {
        engine::LogWarning("{}: no rail node {}", rail->File(), railNode);
        return;
    }
    for (const int index : holder->children) {
        const engine::ModelNode& node = rail->Nodes()[static_cast<std::size_t>(index)];
        PathPoint& point = points.emplace_back(node.position, node.rotation);
        const auto extras = nlohmann::json::parse(node.extras.empty() ? "{}" : node.extras, nullptr, false);
        if (!extras.is_object()) continue;
        point.handleprev = Vector(extras.value("handleprev", nlohmann::json()), point.handleprev);
        point.handlenext = Vector(extras.value("handlenext", nlohmann::json()), point.handlenext);
    }
}

int CameraPath::GetNextIndex(int index) const {
    return index + 1 >= static_cast<int>(points.size()) ? 0 : index + 1;
}

glm::vec3 CameraPath::GetBezierPosition(int pointIndex, float time) const {
    const PathPoint& from = points[static_cast<std::size_t>(pointIndex)];
    const PathPoint& to = points[static_cast<std::size_t>(GetNextIndex(pointIndex))];
    const glm::vec3 p0 = from.position;
    const glm::vec3 p1 = p0 + from.handlenext;
    const glm::vec3 p3 = to.position;
    const glm::vec3 p2 = p3 + to.handleprev;
    const glm::vec3 a = glm::mix(p0, p1, time);
    const glm::vec3 b = glm::mix(p1, p2, time);
    const glm::vec3 c = glm::mix(p2, p3, time);
    return glm::mix(glm::mix(a, b, time), glm::mix(b, c, time), time);
}

glm::quat CameraPath::GetLerpRotation(int pointIndex, float time) const {
    const glm::quat from = points[static_cast<std::size_t>(pointIndex)].rotation;
    glm::quat to = points[static_cast<std::size_t>(GetNextIndex(pointIndex))].rotation;
    // The short way: across the join the rail has turned once round, and its two rotations lie on opposite sides.
    if (glm::dot(from, to) < 0) to = -to;
    const glm::quat blended = from + (to - from) * time;
    const float length = glm::length(blended);
    return length > 0 ? blended / length : from;
}

float CameraPath::GetSegmentLength(int calculationSteps, int waypointIndex) const {
    float length = 0;
    glm::vec3 previous = GetBezierPosition(waypointIndex, 0);
    for (int step = 1; step <= calculationSteps; ++step) {
        const glm::vec3 next =
            GetBezierPosition(waypointIndex, static_cast<float>(step) / static_cast<float>(calculationSteps));
        length += glm::distance(previous, next);
        previous = next;
    }
    return length;
}

void CameraPath::BuildSegmentList() {
    std::vector<float> lengths;
    pathLength = 0;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        lengths.push_back(GetSegmentLength(SEGMENT_STEPS, i));
        pathLength += lengths.back();
    }
    listOfSegmentLengths = std::move(lengths);
}

float CameraPath::GetPathLength() {
    if (!listOfSegmentLengths) BuildSegmentList();
    return pathLength;
}

std::optional<std::pair<int, float>> CameraPath::Find(float distance) {
    if (!listOfSegmentLengths) BuildSegmentList();
    // A distance that is not a number, or a rail without length, finds its start: nothing downstream may turn
    // the camera into NaN for good.
    if (!std::isfinite(distance) || !(pathLength > 0)) distance = 0;
    const float d = pathLength > 0 ? std::fmod(pathLength + distance, pathLength) : 0;
    float sum = 0;
    const auto& lengths = *listOfSegmentLengths;
    for (int i = 0; i < static_cast<int>(lengths.size()); ++i) {
        sum += lengths[static_cast<std::size_t>(i)];
        if (sum < d) continue;
        const float length = lengths[static_cast<std::size_t>(i)];
        const float t = length > 0 ? std::clamp(1 - (sum - d) / length, 0.0f, 1.0f) : 0.0f;
        return std::pair{i, t};
    }
    return std::nullopt;
}

void CameraPath::SetDestination(float distance, float value) {
    if (!listOfSegmentLengths) BuildSegmentList();
    angle = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    if (!std::isfinite(distance)) distance = 0;
    destination = pathLength > 0 ? std::fmod(pathLength + distance, pathLength) : 0;
    const auto found = Find(destination);
    if (!found || !selectedObject) return;
    const auto [segment, t] = *found;
    selectedObject->SetPosition(GetBezierPosition(segment, t));
    glm::quat rotation = GetLerpRotation(segment, t);
    if (useAngle) rotation = glm::angleAxis(glm::radians(angle * angleRange + angleOffset), glm::vec3{0, 1, 0}) * rotation;
    selectedObject->SetRotation(rotation);
}

void CameraPath::MoveDestination(float diff) {
    float a = interactionModifier * interactionFactor * diff;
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
        const float c = a > 0 ? 1 - angle : -1 - angle;
        b = a > 0 ? std::min(a * sensitivity, c) : std::max(a * sensitivity, c);
        const float k = std::clamp(angleChangeEase.Evaluate(std::abs(c)), 0.0f, 1.0f);
        b *= k;
        a *= 1 - k;
    }
    SetDestination(destination + a, angle + b);
}

glm::vec3 CameraPath::GetDestination(float distance) {
    const auto found = Find(distance);
    return found ? GetBezierPosition(found->first, found->second) : glm::vec3{0};
}

glm::quat CameraPath::GetRotation(float distance) {
    const auto found = Find(distance);
    return found ? GetLerpRotation(found->first, found->second) : glm::quat{1, 0, 0, 0};
}

} // namespace brindlemoor
