// The base of the level's goal widgets, as the board's flying rewards use them.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "foundation/utils/PoolableUI.h"
#include "presentation/hud/IBlinkable.h"

namespace engine {
struct Sprite;
}

namespace brindlemoor {

class GoalItem : public Harrowfen::Utils::PoolableUI, public IBlinkable {
public:
    static void Describe(engine::Description<GoalItem>& type);

    /// Where flying icons land, in the interface's world space.
    virtual glm::vec3 GetWorldIconPosition();
    virtual bool IsCompleted() const { return false; }
    /// Shows the amount.
    virtual void SetGoal(std::int32_t amount);
    virtual std::shared_ptr<engine::Sprite> GetIcon() const { return nullptr; }

    engine::RectTransform* BlinkTarget() override { return rectTransform(); }
    void Blink() override;
};

} // namespace brindlemoor
