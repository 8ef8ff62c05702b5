// A character that turns its head toward a point when asked, and back when the look ends.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class Description;
class LookAt;
class Node;
} // namespace engine

namespace brindlemoor {

/// Drives the head look-at beside it: the look swings round to a new target at a turn a second, warms up over
/// `lookAtHeatTime` and cools down over `lookAtCoolTime`, and ends by itself for a target closer than 2 units to
/// the head. Cutscene tracks and clip events start and end looks.
class AgentLookAt : public engine::Component {
public:
    static void Describe(engine::Description<AgentLookAt>& type);

    /// Looks at `target`; level with the head unless `lookUpDownEnabled`.
    void SetTarget(const glm::vec3& point, bool lookUpDownEnabled);
    void SetIdle() { looking = false; }
    /// For cutscene tracks and clip events, which name what to look at: where `target` stands now, level with
    /// the head, or looking up or down to it.
    void LookAtNode(engine::Node* target);
    void LookUpDownAtNode(engine::Node* target);

    bool Looking() const { return looking; }
    float Weight() const { return lookAtWeight; }

protected:
    void OnStart() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Node> head;
    glm::vec3 target{0};
    float lookAtCoolTime = 0.3f;
    float lookAtHeatTime = 0.6f;
    bool looking = false;
    glm::vec3 lookAtPosition{0, 0, 1};
    engine::Ref<engine::LookAt> animator;
    float lookAtWeight = 0;
};

} // namespace brindlemoor
