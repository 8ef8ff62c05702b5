// The lives counter: the lives, and beside them the time to the next one, "full", or the invincibility left.
#pragma once

#include "presentation/hud/MenuResource.h"

namespace brindlemoor {

class MenuResourceLife : public MenuResource {
public:
    static constexpr int FULL_TEXT_ID = 316;
    static constexpr const char* FULL_TEXT = "full";

    static void Describe(engine::Description<MenuResourceLife>& type);

    /// Also follows the model's tick, and shows the countdown at once.
    void Init() override;
    void Destroy() override;
    /// Once a second: invincibility, full lives or the time to the next life.
    void OnTick();

    /// The countdown shown for a number of seconds left: "1:05:00" from an hour up, else "59:59".
    static std::string InvincibilityText(std::int64_t seconds);
    static std::string CountdownText(std::int64_t seconds);

private:
    engine::Ref<Localize> textTime;
    engine::Ref<Localize> textFull;
    engine::Ref<engine::Image> iconInvincible;
    engine::Ref<engine::Image> iconButtonAdd;
};

} // namespace brindlemoor
