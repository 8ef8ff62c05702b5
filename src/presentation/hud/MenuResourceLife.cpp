/*
 * Adds time displays to the counter, redrawn on the model's tick. Init subscribes OnTick and draws
 * at once; Destroy unsubscribes before the base lets go of its resource. OnTick picks one of three
 * displays, in order of precedence: invincibility, full lives, countdown to the next life. It
 * fetches both resources from the manager at each call instead of using the base's binding, which
 * drives the amount label.
 */
#include "presentation/hud/MenuResourceLife.h"

#include <algorithm>
#include <array>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "economy/resources/ResourceManager.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Image.h"
#include "foundation/utils/Utilities.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::DateTime;
using Harrowfen::Utils::Utilities;

constexpr std::int64_t SECONDS_PER_MINUTE = 60;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;

// Whole seconds; a fraction, if there is one, is cut off. The ticks are taken as UTC.
std::int64_t UnixSeconds(engine::Ticks ticks) {
    return static_cast<std::int64_t>(Utilities::ToUnixTimestamp(DateTime{ticks, Harrowfen::Utils::DateTimeKind::UTC}));
}

void SetShown(const engine::Ref<Localize>& label, bool shown) {
    if (Localize* found = label.Get()) found->GetNode().SetActive(shown);
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* found = image.Get()) found->GetNode().SetActive(shown);
}

void SetText(const engine::Ref<Localize>& label, std::string text) {
    if (Localize* found = label.Get()) found->SetText(0, std::move(text));
}

// A format that fails gives an empty text, not an error.
std::string Format(std::string_view format, std::span<const engine::FormatArgument> arguments) {
    return engine::FormatComposite(format, arguments).value_or(std::string());
}

} // namespace

void MenuResourceLife::Describe(engine::Description<MenuResourceLife>& type) {
    type.Base<MenuResource>();
    type.Field("textTime", &MenuResourceLife::textTime);
    type.Field("textFull", &MenuResourceLife::textFull);
    type.Field("iconInvincible", &MenuResourceLife::iconInvincible);
    type.Field("iconButtonAdd", &MenuResourceLife::iconButtonAdd);
}
ENGINE_REGISTER(MenuResourceLife);

void MenuResourceLife::Init() {
    if (Model* model = Controller::Model()) {
        // Removing first leaves one subscription however often Init runs.
        model->OnTick.Remove(this, &MenuResourceLife::OnTick);
        model->OnTick.Add(this, &MenuResourceLife::OnTick);
    }
    RefreshResourceReference();
    OnTick();
}

void MenuResourceLife::Destroy() {
    if (Model* model = Controller::Model()) model->OnTick.Remove(this, &MenuResourceLife::OnTick);
    MenuResource::Destroy();
}

// 3725 seconds give 3725 / 3600 = 1 hour, 125 / 60 = 2 minutes and 5 seconds: "1:02:05"; 125
// seconds give "02:05". Hours are not capped, so 90000 seconds read "25:00:00".
std::string MenuResourceLife::InvincibilityText(std::int64_t seconds) {
    const std::int64_t hours = seconds / SECONDS_PER_HOUR;
    const std::int64_t minutes = seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE;
    const std::int64_t rest = seconds % SECONDS_PER_MINUTE;
    if (hours >= 1) {
        const std::array<engine::FormatArgument, 3> parts{hours, minutes, rest};
        return Format("{0:D1}:{1:D2}:{2:D2}", parts);
    }
    const std::array<engine::FormatArgument, 2> parts{minutes, rest};
    return Format("{0:D2}:{1:D2}", parts);
}

// 150 seconds become "02:30", 5 become "00:05".
std::string MenuResourceLife::CountdownText(std::int64_t seconds) {
    // Hours are not shown: a life never takes one.
    const std::array<engine::FormatArgument, 2> parts{seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE,
                                                      seconds % SECONDS_PER_MINUTE};
    return Format("{0:D2}:{1:D2}", parts);
}

void MenuResourceLife::OnTick() {
    const Model* model = Controller::Model();
    ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    // With no manager or no life resource the display stays as it was. A missing invincibility
    // resource counts as none running.
    if (!resources) return;
    const Resource* life = resources->GetResourceObject(ResourceType::LIFE);
    const Resource* invincibility = resources->GetResourceObject(ResourceType::INVINCIBILITY);
    if (!life) return;
    const std::int64_t now = UnixSeconds(model->Now());

    // The amount of this resource is the Unix second at which it ends. With an amount of 1090 and
    // the time at 1000, 90 seconds are left and "01:30" is shown; at 1090 itself the next cases
    // apply. Each branch sets all five elements, so nothing remains from the branch of the tick
    // before.
    if (invincibility && invincibility->Amount() > now) {
        SetShown(textTime, true);
        SetShown(iconInvincible, true);
        SetShown(text, false);
        SetShown(textFull, false);
        SetShown(iconButtonAdd, false);
        SetText(textTime, InvincibilityText(std::max<std::int64_t>(0, invincibility->Amount() - now)));
    } else if (life->Amount() >= life->AmountMax()) {
        SetShown(text, true);
        SetShown(textFull, true);
        SetShown(textTime, false);
        SetShown(iconInvincible, false);
        SetShown(iconButtonAdd, false);
        const L10n full(FULL_TEXT_ID, FULL_TEXT);
        const brindlemoor::Localization* texts = Controller::Localization();
        // Without a localization the built-in word is shown.
        SetText(textFull, texts ? texts->GetLocalizedText(full) : full.text);
    } else {
        SetShown(textTime, true);
        SetShown(text, true);
        SetShown(iconButtonAdd, true);
        SetShown(textFull, false);
        SetShown(iconInvincible, false);
        const std::int64_t elapsed = now - UnixSeconds(life->LastTimeAdded());
        // An interval of 1800 seconds with 600 elapsed leaves 1200, shown as "20:00". If the
        // interval has passed and the life is not yet added, the floor holds the text at "00:00".
        const std::int64_t left = std::max<std::int64_t>(0, model->Settings().lifeGainInterval - elapsed);
        SetText(textTime, CountdownText(left));
    }
}

} // namespace brindlemoor
