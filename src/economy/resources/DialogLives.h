// Out of lives, or short of them: the time to the next life, and a full set bought with coins.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class Button;
class Node;
class ParticleSystem;
} // namespace engine

namespace brindlemoor {

class Localize;
class Resource;

class DialogLives : public DialogBase {
public:
    static constexpr int TITLE_FULL = 326;
    static constexpr int TEXT_FULL = 327;
    static constexpr int TITLE_NONE = 328;
    static constexpr int TEXT_SHORT = 329;
    static constexpr int TITLE_SOME = 330;
    static constexpr float PARTICLES_DELAY_SECONDS = 0.25f;

    static void Describe(engine::Description<DialogLives>& type);

    void Init() override;
    void Destroy() override;
    /// A tap beside the dialog does not close it.
    void OnShadeClick() override {}

    void OnLivesChange();
    void OnTick();
    void OnConnectionChange();
    void OnConnectClick();
    void OnLivesAskClick() {}
    void OnLivesSendClick() {}
    void OnBuyClick();
    void OnCloseClick();
    void OnEnableParticles();

    /// The minutes and seconds to the next life; none while lives are full.
    std::pair<int, int> TimeToNextLife() const;

private:
    void OnRefillPaid(bool paid);

    engine::Ref<Localize> title;
    engine::Ref<Localize> counter;
    engine::Ref<Localize> text;
    engine::Ref<engine::Node> countdown;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Button> buttonAsk;
    engine::Ref<engine::Button> buttonSend;
    engine::Ref<engine::Button> buttonConnect;
    /// Set on the template and read by nothing: the counter shows the plain number of lives.
    std::string counterFormat;
    engine::Ref<engine::ParticleSystem> particles;
    Resource* resource = nullptr;
};

} // namespace brindlemoor
