// The animated characters, animals and props of a world scene, as quests, taps and clips reach them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Culling.h"
#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class Description;
class StateMachine;
struct RaycastHit;
} // namespace engine

namespace brindlemoor {

class QuestModel;

/// Anything that hears an animation event by name: a clip calls `OnAnimatorEvent` on its node.
class IAnimatorEvent {
public:
    virtual void OnAnimatorEvent(const std::string& id) = 0;

protected:
    ~IAnimatorEvent() = default;
};

/// Placed in the world scene by its authors and never pooled. A quest model initialises it and drives its state
/// machine (`animator`, which may be absent); a tap on it is offered to it first; its clips report events back to
/// the model, on which a quest may wait.
class AgentBase : public engine::Component, public IAnimatorEvent {
public:
    static void Describe(engine::Description<AgentBase>& type);

    virtual void Init(QuestModel* questModel);
    /// The model lets the agent go.
    virtual void Destroy();
    /// True when the agent takes the tap; false lets it go on to the quests and to Orrin.
    virtual bool OnClick(const engine::RaycastHit& hit);
    /// Keeps the event in the model, which quests may be waiting on.
    void OnAnimatorEvent(const std::string& id) override;
    virtual void SetTrigger(const std::string& id);
    virtual void SetBool(const std::string& id, bool value);
    virtual void SetFloat(const std::string& id, float value);
    /// Jumps to the state of that name, from its start unless it plays already.
    virtual void SetState(const std::string& id);

    engine::StateMachine* Animator() const;
    /// The quest model that drives the agent, as a scene object; none while none does.
    engine::Component* ModelObject() const { return model.Get(); }

    // Polygons in the horizontal plane (x and z), as the slots' walking areas are.
    /// The box round the points; the zero box for none.
    static engine::Bounds GetBounds(std::span<const glm::vec3> polygon);
    /// Even-odd, with each edge's lower end counted and its upper end not.
    static bool ContainsPoint(const std::vector<glm::vec3>* polygon, const glm::vec3& point);
    /// A point inside, at height 0, from up to 20 draws in `box` (the polygon's own bounds when none); after 20
    /// misses, one of its corners.
    static glm::vec3 GetRandomPoint(const std::vector<glm::vec3>* polygon,
                                    std::optional<engine::Bounds> box = std::nullopt);

protected:
    engine::Ref<engine::StateMachine> animator;
    engine::Ref<engine::Component> model;
};

} // namespace brindlemoor
