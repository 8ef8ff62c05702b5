/*
 * Puts a camera holder on a chain of Bezier segments at a given share of its length. Setting the
 * share does all the work: it becomes a distance, the distance a segment and a time on it, and
 * those a position and a rotation. The curve itself is worked out by BezierRail, while this class
 * keeps the points and the cached lengths.
 */
#include "world/map/SmoothPath.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "world/map/BezierRail.h"

namespace brindlemoor {

void SmoothPath::Point::Describe(engine::Description<Point>& type) {
    type.Field("position", &Point::position);
    type.Field("rotation", &Point::rotation);
    type.Field("handleprev", &Point::handleprev);
    type.Field("handlenext", &Point::handlenext);
    type.Field("mode", &Point::mode);
    type.Field("useLookAt", &Point::useLookAt);
    type.Field("lookAtTarget", &Point::lookAtTarget);
    type.Field("lookAtOffset", &Point::lookAtOffset);
    type.Field("tension", &Point::tension);
    type.Field("lockHandleY", &Point::lockHandleY);
}

void SmoothPath::Describe(engine::Description<SmoothPath>& type) {
    type.Field("cameraHolder", &SmoothPath::cameraHolder);
    type.Field("camera", &SmoothPath::camera);
    type.Field("points", &SmoothPath::points);
    type.Property("CameraPos", &SmoothPath::CameraPos, &SmoothPath::SetCameraPos);
}
ENGINE_REGISTER(SmoothPath);

void SmoothPath::OnStart() {
    BuildSegmentList();
}

int SmoothPath::GetNextIndex(int index) const {
    return BezierRail::NextIndex(index, points.size());
}

glm::vec3 SmoothPath::GetBezierPosition(int pointIndex, float time) const {
    return BezierRail::PositionAt(points, pointIndex, time);
}

glm::quat SmoothPath::GetLerpRotation(int pointIndex, float time) const {
    return BezierRail::RotationAt(points, pointIndex, time);
}

float SmoothPath::GetSegmentLength(int calculationSteps, int waypointIndex) const {
    return BezierRail::LengthAt(points, waypointIndex, calculationSteps);
}

// Fills both the segment lengths and the total. Call it again after changing the points, because a
// list once built is not refreshed by the other methods.
void SmoothPath::BuildSegmentList() {
    listOfSegmentLengths = BezierRail::Lengths(points, pathLength);
}

float SmoothPath::GetPathLength() {
    if (!listOfSegmentLengths) BuildSegmentList();
    return pathLength;
}

// Whole turns are dropped: 1.25 is kept as 0.25, and 1 becomes 0, the start.
void SmoothPath::SetCameraPos(float value) {
    // A share that is not a number holds the start, as the camera's rail does.
    _cameraPos = std::isfinite(value) ? std::fmod(value, 1.0f) : 0.0f;
    // A clip may set the position before OnStart has run, so the lengths are built on demand.
    if (!listOfSegmentLengths) BuildSegmentList();
    // On a path 40 long, a share of 0.25 looks for the segment at distance 10.
    const auto found = BezierRail::Find(*listOfSegmentLengths, pathLength, _cameraPos * pathLength);
    engine::Node* holder = cameraHolder.Get();
    if (!found || !holder) return;
    const auto [segment, t] = *found;
    const engine::Node& self = GetNode();
    // The node's position shifts the rail, while its rotation turns only the holder and not the
    // course of the points.
    holder->SetPosition(self.Position() + GetBezierPosition(segment, t));
    holder->SetRotation(self.Rotation() * GetLerpRotation(segment, t));
}

} // namespace brindlemoor
