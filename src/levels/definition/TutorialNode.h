// The records of a tutorial step as level data holds them: a filter, the triggers that open and close it, and
// what it shows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace Calcwright::Interpreter {
class Engine;
class Expression;
} // namespace Calcwright::Interpreter

namespace brindlemoor {

struct Int2 {
    int x = 0;
    int y = 0;

    /// The same point as a float vector.
    glm::vec2 Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    friend bool operator==(const Int2&, const Int2&) = default;
};

struct ContentText {
    int textId = 0;
    std::string text;
};

/// One thing a tutorial step shows or does.
struct ContentNode {
    enum class Type : std::int32_t {
        TILE_HIGHLIGHT = 0,
        STORAGE_HIGHLIGHT = 1,
        ARROW = 2,
        NARRATION = 3,
        TAP_DISABLE = 4,
        TAP = 5,
        RECEIPE = 6,
        HAND = 7,
    };
    enum class ModalType : std::int32_t { NONE = 0, NODE = 1, ALL = 2 };

    Type type = Type::TILE_HIGHLIGHT;
    float delay = 0;
    std::vector<Int2> pos;
    int value = 0;
    int textId = 0;
    ModalType modalType = ModalType::NONE;
    std::string content;
    std::string text;
    std::optional<ContentText> button;
    bool canClose = false;
    bool shadeHide = false;
};

inline constexpr std::array<std::pair<ContentNode::Type, std::string_view>, 8> CONTENT_TYPE_NAMES{{
    {ContentNode::Type::TILE_HIGHLIGHT, "TILE_HIGHLIGHT"},
    {ContentNode::Type::STORAGE_HIGHLIGHT, "STORAGE_HIGHLIGHT"},
    {ContentNode::Type::ARROW, "ARROW"},
    {ContentNode::Type::NARRATION, "NARRATION"},
    {ContentNode::Type::TAP_DISABLE, "TAP_DISABLE"},
    {ContentNode::Type::TAP, "TAP"},
    {ContentNode::Type::RECEIPE, "RECEIPE"},
    {ContentNode::Type::HAND, "HAND"},
}};

inline constexpr std::array<std::pair<ContentNode::ModalType, std::string_view>, 3> MODAL_TYPE_NAMES{{
    {ContentNode::ModalType::NONE, "NONE"},
    {ContentNode::ModalType::NODE, "NODE"},
    {ContentNode::ModalType::ALL, "ALL"},
}};

struct Content {
    /// None when the step names no list of contents at all, which is not the same as an empty one.
    std::optional<std::vector<ContentNode>> contents;
};

/// One tutorial step. In-level tutorials read it from the level; world tutorials build it in code.
class TutorialNode {
public:
    /// What of tutorial interest has just happened; the world tutorial manager receives these.
    enum class Trigger : std::int32_t {
        NONE = 0,
        BOOK_OPEN = 1,
        SOCIAL_OPEN = 2,
        WHEEL_OPEN = 3,
        WHEEL_CLOSE = 4,
        WHEEL_STATE_CHANGE = 5,
        OFFER_OPEN = 6,
        OFFER_CLOSE = 7,
        SHOP_OPEN = 8,
        SHOP_CLOSE = 9,
        LEVEL_START_OPEN = 10,
        LEVEL_START_CLOSE = 11,
        TUTORIAL_CLICK_BUTTON = 12,
        TUTORIAL_CLICK_EXIT = 13,
        TUTORIAL_CLICK = 14,
        TIMED_TASK_END = 15,
        TASK_COMPLETE = 16,
        PLAY_CLICKED = 17,
        BOOK_TASKS_OPEN = 18,
        BOOK_WARDROBE_CLICK = 19,
        BOOK_WARDROBE_OPEN = 20,
        BOOK_WARDROBE_CLOSE = 21,
        BOOK_PHOTOS_OPEN = 22,
        BOOK_PHOTOS_CLICK = 23,
        BOOK_PHOTOS_CLOSE = 24,
        BOOK_MAGAZINES_OPEN = 25,
        BOOK_MAGAZINES_CLICK = 26,
        BOOK_MAGAZINES_CLOSE = 27,
        BOOK_CLOSE = 28,
        BOOK_TASK_CLICK = 29,
        BOOSTER_SELECTED = 30,
        TUTORIAL_INIT = 31,
        TUTORIAL_BOOK_TASKS = 32,
        TUTORIAL_TIMED_TASK = 33,
        TUTORIAL_BOOK_WARDROBE = 34,
        TUTORIAL_BOOK_PHOTOS = 35,
        TUTORIAL_BOOK_MAGAZINES = 36,
        TUTORIAL_WHEEL = 37,
        TUTORIAL_PERMISSION_EXTERNAL_STORAGE = 38,
        TUTORIAL_OFFER = 39,
        TUTORIAL_NOTIFICATIONS = 40,
        TUTORIAL_BOOSTER = 41,
        TUTORIAL_PLAY = 42,
    };

    /// Whether the step applies now: an empty filter always does. The filter is parsed by `engine` the first time
    /// and kept; a filter that does not parse or is not true or false throws.
    bool ResolveFilter(const Calcwright::Interpreter::Engine& engine);
    bool HasTriggerOpen(Trigger trigger) const;
    bool HasTriggerClose(Trigger trigger) const;

    std::string filter;
    std::vector<Trigger> triggerOpen;
    std::vector<Trigger> triggerClose;
    Content content;

    /// The parsed `filter`, kept by the tutorial manager once it has parsed it.
    std::shared_ptr<const Calcwright::Interpreter::Expression> filterParsed;
};

extern const std::array<std::pair<TutorialNode::Trigger, std::string_view>, 43> TRIGGER_NAMES;

/// The older form of tutorial data, which levels still carry; `TLevel::Upgrade` turns it into nodes.
class TutorialGameComponent {
public:
    struct Data {
        float delay = 0;
        std::vector<glm::vec2> pos;
        int value = 0;
        std::string content;
        int textId = 0;
    };

    ContentNode::Type type = ContentNode::Type::TILE_HIGHLIGHT;
    std::string filter;
    Data data;
};

} // namespace brindlemoor
