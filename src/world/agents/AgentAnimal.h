// Animals that wander the walking areas of their quest's slot.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "world/agents/AgentBase.h"
#include "world/agents/AgentWorld.h"

namespace engine {
class NavMeshAgent;
} // namespace engine

namespace brindlemoor {

enum class AgentState { NONE = 0, IDLE = 1, WALKING = 2 };

/// Walks itself over the navigation mesh, inside the slot's area named `areaName` ("default" at first): the
/// species decide when it pauses and where it goes next, and the speeds feed its state machine's "Speed" and
/// "NormalizedSpeed".
class AgentAnimal : public AgentBase {
public:
    static void Describe(engine::Description<AgentAnimal>& type);

    void Init(QuestModel* questModel) override;
    void Destroy() override;
    /// Once a frame while active; the species add their own wandering.
    virtual void FrameStep();

    /// The polygon of the chosen area; none while no area is chosen.
    const std::vector<glm::vec3>* Area() const;
    engine::Bounds areaBounds() const;
    const std::string& AreaName() const { return areaName; }
    /// Chooses the slot's area of exactly that name; a name the slot lacks changes nothing.
    void SetArea(const std::string& name);
    /// A new point of the area, within `degrees` of straight ahead and at least `minimumDistance` away when one is
    /// drawn in ten tries, made the destination.
    void GotoNextPoint(float degrees);
    void GotoNextPoint(float degrees, const std::vector<glm::vec3>& area, const engine::Bounds& bounds);
    /// The nearest walkable point within 5 units; with no such point the destination stays as it was.
    void SetAgentDestination(const glm::vec3& destination);

    AgentState State() const { return state; }
    const glm::vec3& RandomPoint() const { return randomPoint; }

protected:
    void Update() override;

    engine::Ref<engine::NavMeshAgent> agent;
    float longDistanceSpeed = 1;
    float shortDistanceSpeed = 0.5f;
    float minimumDistance = 1;
    /// Draws into the world the area's outline for 10 s at each new point, and the way to each destination with
    /// a mark standing there for 4 s.
    bool drawDebug = false;
    AgentState state = AgentState::NONE;
    float waitingtime = 0;
    float specialActionTimer = 0;
    glm::vec3 randomPoint{0};
    std::string areaName;
    std::vector<brindlemoor::Area> areas;
};

/// An agent with nothing of its own, for props that need only the common operations.
class AgentGeneric : public AgentBase {
public:
    static void Describe(engine::Description<AgentGeneric>& type);
};

} // namespace brindlemoor
