// A second, simpler rail of the same kind as the camera's: it moves a camera holder round a closed chain of Bezier
// segments by a position from 0 to 1 that the scene's clips animate.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Node;
} // namespace engine

namespace brindlemoor {

class SmoothPath : public engine::Component {
public:
    /// One control point, relative to the path's own node; riding uses only its place, rotation and handles.
    struct Point {
        /// How the point was edited.
        enum class Mode : std::int32_t { CORNER = 0, BEZIER = 1, SMOOTH = 2 };

        static void Describe(engine::Description<Point>& type);

        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 handleprev{0, 0, -1};
        glm::vec3 handlenext{0, 0, 1};
        Mode mode = Mode::CORNER;
        bool useLookAt = false;
        engine::Ref<engine::Node> lookAtTarget;
        glm::vec3 lookAtOffset{0};
        float tension = 0.5f;
        bool lockHandleY = true;
    };

    static void Describe(engine::Description<SmoothPath>& type);

    /// The holder's share of the way round, 0 to 1; setting it moves the holder there.
    float CameraPos() const { return _cameraPos; }
    void SetCameraPos(float value);

    float GetPathLength();
    void BuildSegmentList();
    float GetSegmentLength(int calculationSteps, int waypointIndex) const;
    glm::vec3 GetBezierPosition(int pointIndex, float time) const;
    glm::quat GetLerpRotation(int pointIndex, float time) const;
    int GetNextIndex(int index) const;

    engine::Ref<engine::Node> cameraHolder;
    engine::Ref<engine::Camera> camera;
    std::vector<Point> points;
    std::optional<std::vector<float>> listOfSegmentLengths;
    float pathLength = 0;

protected:
    void OnStart() override;

private:
    float _cameraPos = 0;
};
ENGINE_ENUM(SmoothPath::Point::Mode, CORNER, BEZIER, SMOOTH)

} // namespace brindlemoor
