#include "world/map/CustomTrigger.h"

#include <array>
#include <utility>

#include "app/Controller.h"
#include "engine/animation/StateMachine.h"
#include "engine/scene/Node.h"
#include "presentation/hud/HeaderUI.h"

namespace brindlemoor {
namespace {

/// The world tutorial each content starts, by its trigger's number.
constexpr std::array<std::pair<std::string_view, int>, 7> TUTORIALS{{
    {"notifications", 40},
    {"book", 32},
    {"play", 42},
    {"timed_task", 33},
    {"book_wardrobe", 34},
    {"book_photos", 35},
    {"book_magazines", 36},
}};

} // namespace

void CustomTrigger::Describe(engine::Description<CustomTrigger>& /*type*/) {}

void CustomTriggerCar::Describe(engine::Description<CustomTriggerCar>& type) {
    type.Base<CustomTrigger>();
    type.Field("car", &CustomTriggerCar::car);
    type.Field("carAnimator", &CustomTriggerCar::carAnimator);
    type.Field("sign", &CustomTriggerCar::sign);
}
ENGINE_REGISTER(CustomTriggerCar);

void CustomTriggerCar::Process(std::string_view content, float /*value*/) {
    if (content != "hide") return;
    if (carAnimator) carAnimator->Play("Distance", 0, 0);
    if (sign) sign->SetActive(true);
    if (HeaderUI* header = Controller::Instance() ? Controller::HeaderUI() : nullptr)
        header->SetVisiblity(false, false);
}

void CustomTriggerTutorial::Describe(engine::Description<CustomTriggerTutorial>& type) {
    type.Base<CustomTrigger>();
}
ENGINE_REGISTER(CustomTriggerTutorial);

void CustomTriggerTutorial::Process(std::string_view content, float /*value*/) {
    if (content.empty()) return;
    if (content == "offer") {
        // TODO: OffersManager.TryActivateFixedOffers (economy/offers) once the offers exist.
        return;
    }
    for (const auto& [name, trigger] : TUTORIALS) {
        if (name != content) continue;
        // TODO: fire `trigger` on the world tutorial manager (TutorialManagerUI, levels/tutorials) once it exists.
        static_cast<void>(trigger);
        return;
    }
}

} // namespace brindlemoor
