// The closed rail that the world's camera rides: cubic Bezier segments from point to point and back to the first,
// measured once, along which the camera rig is placed by distance and turned by a small yaw share.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Curve.h"
#include "engine/core/Color.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "world/map/BezierRail.h"
#include "world/map/PathPoint.h"

namespace engine {
class Light;
class Model;
class Node;
} // namespace engine

namespace brindlemoor {

/// The rail's colours in an editor; riding does not use them.
struct PathVisual {
    static void Describe(engine::Description<PathVisual>& type);

    engine::Color pathColor{0, 1, 0, 1};
    engine::Color inactivePathColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color frustrumColor{1, 1, 1, 1};
    engine::Color handleColor{1, 0.92f, 0.016f, 1};
};

class CameraPath : public engine::Component {
public:
    /// Straight steps by which a segment is measured.
    static constexpr int SEGMENT_STEPS = BezierRail::SEGMENT_STEPS;

    static void Describe(engine::Description<CameraPath>& type);

    /// Puts the rig at a distance along the rail with a yaw share (-1..1).
    void SetDestination(float distance, float angle);
    /// Moves the rig by a drag amount: first it turns, then, as the turn runs out, it travels.
    void MoveDestination(float diff);

    float GetPathLength();
    /// The point and the rotation at a distance; zero and the identity on a rail without length.
    glm::vec3 GetDestination(float distance);
    glm::quat GetRotation(float distance);
    void SetAngle(float value) { angle = value; }

    void BuildSegmentList();
    float GetSegmentLength(int calculationSteps, int waypointIndex) const;
    glm::vec3 GetBezierPosition(int pointIndex, float time) const;
    glm::quat GetLerpRotation(int pointIndex, float time) const;
    int GetNextIndex(int index) const;

    /// The rail's points; taken from the model's rail when the scene gives none.
    std::vector<PathPoint> points;
    std::optional<std::vector<float>> listOfSegmentLengths;
    float pathLength = 0;
    float destination = 0;
    float angle = 0;
    float interactionFactor = 1;
    bool useLoop = true;
    float minPosition = 0;
    float maxPosition = 10;
    bool useAngle = false;
    float angleRange = 10;
    float angleOffset = 0;
    float angleChangeSensitivity = 0.2f;
    float interactionModifier = 2;

    engine::Ref<engine::Node> selectedObject;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    /// The segment holding a distance and the time within it; none when no segment reaches it.
    std::optional<std::pair<int, float>> Find(float distance);
    void PointsFromModel();

    engine::Ref<engine::Node> slotHolder;
    PathVisual visual;
    bool alwaysShow = true;
    engine::Ref<engine::Light> light;
    engine::Color minLightColor{1, 1, 1, 1};
    engine::Color maxLightColor{1, 1, 1, 1};
    float minLightIntensity = 1;
    float maxLightIntensity = 1;
    engine::Curve angleChangeEase;
    /// A model whose node `railNode` holds the rail as empties: their places and turns are the points, their
    /// extras the handles.
    std::shared_ptr<engine::Model> rail;
    std::string railNode = "Rail";
};

} // namespace brindlemoor
