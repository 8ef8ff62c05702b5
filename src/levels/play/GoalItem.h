// The base of the level header's goal widgets: a counter for each collectable goal, the special goal's meter and
// the coin reward of a won level. Flying rewards land on them and make them blink.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "foundation/utils/PoolableUI.h"
#include "presentation/hud/IBlinkable.h"

namespace engine {
struct Sprite;
}

namespace brindlemoor {

class TAnimation;

class GoalItem : public Harrowfen::Utils::PoolableUI, public IBlinkable {
public:
    static void Describe(engine::Description<GoalItem>& type);

    /// Draws the widget again from its goal.
    virtual void UpdateGoal() {}
    /// Where flying icons land, in the interface's world space.
    virtual glm::vec3 GetWorldIconPosition();
    virtual bool IsCompleted() const { return false; }
    /// A reward has landed; the amount is the goal's new amount, or the coins it brings.
    virtual void SetGoal(std::int32_t amount);
    /// The picture a flying reward turns into on its way, or none.
    virtual std::shared_ptr<engine::Sprite> GetIcon() const { return nullptr; }
    virtual void Hide() {}

    engine::RectTransform* BlinkTarget() override { return rectTransform(); }
    void Blink() override {}

protected:
    /// The pictures of a goal's look, those the content lacks left out.
    static std::vector<std::shared_ptr<engine::Sprite>> Pictures(const TAnimation& animation);
};

/// A divider between goal widgets.
class GoalSeparator : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<GoalSeparator>& type);
    GoalSeparator* Init() { return this; }
};

} // namespace brindlemoor
