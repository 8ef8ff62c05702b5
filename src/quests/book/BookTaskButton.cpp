/*
 * Drives a button made of a label, a price and a timer. Both SetText overloads end in SetPrice,
 * which decides what part of the price is visible. The timer has two modes: a span is shown once
 * and stands still, while an end time subscribes OnTick to the model and runs until EndCountdown.
 * Setting the text does not touch the timer, so callers may combine the two; OnDestroy and Destroy
 * both drop the subscription.
 */
#include "quests/book/BookTaskButton.h"

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/utils/Utilities.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {
namespace {

// Countdown ends are compared with the model's clock; the engine's clock stands in when there is
// no model.
engine::Ticks Now() {
    const Model* model = Controller::Model();
    return model ? model->Now() : engine::Time::NowTicks();
}

constexpr std::string_view RUSH_LABEL = "<nobr><sprite name=\"ffw\"><sprite name=\"{0}\"> {1}</nobr>";

} // namespace

std::string BookTaskButton::RushLabel() {
    const Model* model = Controller::Model();
    const ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    const Resource* coins = resources ? resources->GetResourceObject(ResourceType::COIN) : nullptr;
    // The first slot takes the coin's icon text and the second the price, so the line ends in 300.
    // A failed format gives an empty label.
    return engine::FormatComposite(RUSH_LABEL, coins ? coins->IconText() : std::string(), RUSH_LABEL_PRICE)
        .value_or("");
}

void BookTaskButton::Describe(engine::Description<BookTaskButton>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("glow", &BookTaskButton::glow);
    type.Field("button", &BookTaskButton::button);
    type.Field("text", &BookTaskButton::text);
    type.Field("waypointIcon", &BookTaskButton::waypointIcon);
    type.Field("priceIcon", &BookTaskButton::priceIcon);
    type.Field("textPrice", &BookTaskButton::textPrice);
    type.Field("priceHolder", &BookTaskButton::priceHolder);
    type.Field("timeFormat", &BookTaskButton::timeFormat);
    type.Field("timeHolder", &BookTaskButton::timeHolder);
    type.Field("textTime", &BookTaskButton::textTime);
    type.Field("_animator", &BookTaskButton::_animator);
    type.Field("barImage", &BookTaskButton::barImage);
    type.Operation("OnClick", &BookTaskButton::OnClick);
    type.Operation("PlayCoinWobble", &BookTaskButton::PlayCoinWobble);
    type.Operation("PlayNoteWobble", &BookTaskButton::PlayNoteWobble);
    type.Operation("PlayNoteWobbleFree", &BookTaskButton::PlayNoteWobbleFree);
}
ENGINE_REGISTER(BookTaskButton);

void BookTaskButton::OnCreate() {
    // Until a SetTime call shows it, the timer stays hidden and HasTime answers false.
    if (engine::Node* holder = timeHolder.Get()) holder->SetActive(false);
}

void BookTaskButton::OnDestroy() {
    // The subscription refers to this object, so it has to be removed before the button goes.
    Follow(false);
}

engine::Label* BookTaskButton::TextPrice() const {
    return textPrice.Get();
}

bool BookTaskButton::HasTime() const {
    const engine::Node* holder = timeHolder.Get();
    // Reads the holder's own active flag, the same one SetTime and EndCountdown write, so the
    // answer follows the last of those calls.
    return holder && holder->ActiveSelf();
}

bool BookTaskButton::Interactable() const {
    const engine::Button* pressable = button.Get();
    return pressable && pressable->Interactable();
}

void BookTaskButton::SetInteractable(bool value) {
    if (engine::Button* pressable = button.Get()) pressable->SetInteractable(value);
}

void BookTaskButton::OnCloned(engine::Node* clone) {
    if (!clone) return;
    auto* copy = clone->GetComponent<BookTaskButton>();
    if (!copy || copy == this) return;
    const Localize* label = text.Get();
    // The copy gets the price as it stands now, also after PlayNoteWobble has lowered it, and
    // without the waypoint picture.
    copy->SetText(label ? label->Localization() : L10n{}, price, false);
}

void BookTaskButton::SetText(const L10n& localization, int value, bool isWaypoint) {
    SetInteractable(true);
    if (Localize* label = text.Get()) label->SetText(localization);
    SetPrice(value, isWaypoint);
}

void BookTaskButton::SetText(const std::string& literal, int value, bool isWaypoint) {
    SetInteractable(true);
    if (Localize* label = text.Get()) label->SetText(literal);
    SetPrice(value, isWaypoint);
}

void BookTaskButton::SetPrice(int value, bool isWaypoint) {
    price = value;
    if (engine::Image* icon = priceIcon.Get()) icon->SetOverrideSprite(isWaypoint ? waypointIcon : nullptr);
    // A price of -1 hides the whole holder, 0 leaves the icon without a number, and 3 shows the
    // icon with a 3.
    if (engine::Node* holder = priceHolder.Get()) holder->SetActive(price != NO_PRICE);
    ShowPriceNumber();
}

void BookTaskButton::ShowPriceNumber() {
    engine::Label* label = textPrice.Get();
    if (!label) return;
    label->GetNode().SetActive(price > 0);
    label->SetText(std::to_string(price));
}

void BookTaskButton::Follow(bool follow) {
    Model* model = Controller::Model();
    if (!model) return;
    // Removing first keeps a single subscription: with two, each tick of the model would advance
    // the bar twice.
    model->OnTick.Remove(this, &BookTaskButton::OnTick);
    if (follow) model->OnTick.Add(this, &BookTaskButton::OnTick);
}

void BookTaskButton::SetTime(engine::Ticks timeEnd, std::optional<std::string> completed) {
    // The text and the end are stored before the comparison, because an end already reached goes
    // straight to EndCountdown, which reads completedText.
    completedText = std::move(completed);
    SetInteractable(true);
    targetTime = timeEnd;
    if (timeEnd > Now()) {
        if (engine::Node* holder = timeHolder.Get()) holder->SetActive(true);
        Follow(true);
        return;
    }
    EndCountdown();
}

void BookTaskButton::EndCountdown() {
    Follow(false);
    if (engine::Node* holder = timeHolder.Get()) holder->SetActive(false);
    // Without a completed text the label and price stay as they are and only the timer goes.
    if (!completedText) return;
    if (Localize* label = text.Get()) label->SetText(*completedText);
    if (engine::Node* holder = priceHolder.Get()) holder->SetActive(false);
}

void BookTaskButton::SetTime(Harrowfen::Utils::TimeSpan time) {
    SetInteractable(true);
    if (engine::Node* holder = timeHolder.Get()) holder->SetActive(time.count() > 0);
    if (engine::Label* label = textTime.Get())
        label->SetText(engine::FormatComposite(timeFormat, Harrowfen::Utils::Utilities::SpanToTime(time)).value_or(""));
    const double seconds = std::chrono::duration<double>(time).count();
    // The share of the bar that one tick fills: 40 seconds give 0.025. A span of 0 gives 0 and
    // avoids a division by zero.
    timeStep = seconds > 0 ? static_cast<float>(1.0 / seconds) : 0;
    if (engine::Image* bar = barImage.Get()) bar->SetFillAmount(0);
}

void BookTaskButton::OnTick() {
    const engine::Ticks now = Now();
    // An end equal to now already counts as over, matching the test in SetTime.
    if (targetTime <= now) {
        EndCountdown();
        return;
    }
    if (engine::Label* label = textTime.Get())
        label->SetText(engine::FormatComposite(timeFormat, Harrowfen::Utils::Utilities::SpanToTime(
                                                               Harrowfen::Utils::TimeSpan(targetTime - now)))
                           .value_or(""));
    if (engine::Image* bar = barImage.Get()) bar->SetFillAmount(bar->FillAmount() + timeStep);
}

void BookTaskButton::PlayNoteWobble() {
    // Only the number is refreshed, not the holder, so going from 1 to 0 leaves the icon standing
    // without a number.
    --price;
    ShowPriceNumber();
    PlayNoteWobbleFree();
}

void BookTaskButton::PlayNoteWobbleFree() {
    if (engine::StateMachine* animator = _animator.Get()) animator->SetTrigger(NOTE_HIT_TRIGGER);
}

void BookTaskButton::Destroy() {
    Follow(false);
    if (engine::Node* holder = timeHolder.Get()) holder->SetActive(false);
}

} // namespace brindlemoor
