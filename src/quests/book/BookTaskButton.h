// A task's one button in the book, and the rush button of a timed task on the map: a label, a price in notes (or
// the waypoint of a task that is visited), and a timer that shows a duration or counts down to an end.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "foundation/utils/BaseBehaviour.h"
#include "foundation/utils/DateTime.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
struct Sprite;
class StateMachine;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class Localize;
struct L10n;

class BookTaskButton : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr const char* NOTE_HIT_TRIGGER = "NoteHit";
    /// No price shown.
    static constexpr int NO_PRICE = -1;
    /// The rush always shows this price, whatever the task asks.
    static constexpr int RUSH_LABEL_PRICE = 300;

    /// The label of a rush: fast forward, the coin and the price, on one line.
    static std::string RushLabel();

    static void Describe(engine::Description<BookTaskButton>& type);

    bool HasTime() const;
    bool Interactable() const;
    void SetInteractable(bool value);

    void OnClick() {}
    /// A tutorial's copy of this button shows the same label and price.
    void OnCloned(engine::Node* clone);

    /// Label, price and icon. A price of 0 shows the note without a number.
    void SetText(const L10n& localization, int price, bool isWaypoint);
    /// A text shown as it stands, rich-text tags and all.
    void SetText(const std::string& text, int price, bool isWaypoint);
    /// Counts down to `timeEnd` once a second; at the end the label shows `completedText`, when one is given.
    void SetTime(engine::Ticks timeEnd, std::optional<std::string> completedText);
    /// Shows a fixed duration; none for a span of 0.
    void SetTime(Harrowfen::Utils::TimeSpan time);
    void OnTick();

    void PlayCoinWobble() {}
    /// One paid note has arrived: the price shown drops by one.
    void PlayNoteWobble();
    void PlayNoteWobbleFree();
    /// Stops the countdown; the button belongs to its entry and is not pooled by itself.
    void Destroy();

    int Price() const { return price; }
    engine::Label* TextPrice() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetPrice(int value, bool isWaypoint);
    void ShowPriceNumber();
    void Follow(bool follow);
    void EndCountdown();

    engine::Ref<engine::Image> glow;
    engine::Ref<engine::Button> button;
    engine::Ref<Localize> text;
    std::shared_ptr<engine::Sprite> waypointIcon;
    engine::Ref<engine::Image> priceIcon;
    engine::Ref<engine::Label> textPrice;
    engine::Ref<engine::Node> priceHolder;
    std::string timeFormat = "<sprite name=\"time\"> {0}";
    engine::Ref<engine::Node> timeHolder;
    engine::Ref<engine::Label> textTime;
    engine::Ref<engine::StateMachine> _animator;
    engine::Ref<engine::Image> barImage;

    engine::Ticks targetTime = 0;
    float timeStep = 0;
    int price = NO_PRICE;
    std::optional<std::string> completedText;
};

} // namespace brindlemoor
