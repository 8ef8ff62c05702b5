/*
 * Maps triggers to their names, and lets a tutorial step test its filter and look up the triggers
 * that open and close it. The filter text is parsed on first use and its parsed form stays in the
 * node for later calls, so only the first one pays for parsing. The trigger checks search the
 * node's own lists and change nothing.
 */
#include "levels/definition/TutorialNode.h"

#include <algorithm>

#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/Engine.h"
#include "foundation/interpreter/Expression.h"

namespace brindlemoor {

// The rows follow the enum's values from NONE, 0, to TUTORIAL_PLAY, 42, which makes 43. A new
// trigger needs a row here and a larger size both here and in the header; a size raised without a
// row would leave a last entry of NONE with an empty name. The header's extern declaration is what
// makes this const table visible to other sources.
const std::array<std::pair<TutorialNode::Trigger, std::string_view>, 43> TRIGGER_NAMES{{
    {TutorialNode::Trigger::NONE, "NONE"},
    {TutorialNode::Trigger::BOOK_OPEN, "BOOK_OPEN"},
    {TutorialNode::Trigger::SOCIAL_OPEN, "SOCIAL_OPEN"},
    {TutorialNode::Trigger::WHEEL_OPEN, "WHEEL_OPEN"},
    {TutorialNode::Trigger::WHEEL_CLOSE, "WHEEL_CLOSE"},
    {TutorialNode::Trigger::WHEEL_STATE_CHANGE, "WHEEL_STATE_CHANGE"},
    {TutorialNode::Trigger::OFFER_OPEN, "OFFER_OPEN"},
    {TutorialNode::Trigger::OFFER_CLOSE, "OFFER_CLOSE"},
    {TutorialNode::Trigger::SHOP_OPEN, "SHOP_OPEN"},
    {TutorialNode::Trigger::SHOP_CLOSE, "SHOP_CLOSE"},
    {TutorialNode::Trigger::LEVEL_START_OPEN, "LEVEL_START_OPEN"},
    {TutorialNode::Trigger::LEVEL_START_CLOSE, "LEVEL_START_CLOSE"},
    {TutorialNode::Trigger::TUTORIAL_CLICK_BUTTON, "TUTORIAL_CLICK_BUTTON"},
    {TutorialNode::Trigger::TUTORIAL_CLICK_EXIT, "TUTORIAL_CLICK_EXIT"},
    {TutorialNode::Trigger::TUTORIAL_CLICK, "TUTORIAL_CLICK"},
    {TutorialNode::Trigger::TIMED_TASK_END, "TIMED_TASK_END"},
    {TutorialNode::Trigger::TASK_COMPLETE, "TASK_COMPLETE"},
    {TutorialNode::Trigger::PLAY_CLICKED, "PLAY_CLICKED"},
    {TutorialNode::Trigger::BOOK_TASKS_OPEN, "BOOK_TASKS_OPEN"},
    {TutorialNode::Trigger::BOOK_WARDROBE_CLICK, "BOOK_WARDROBE_CLICK"},
    {TutorialNode::Trigger::BOOK_WARDROBE_OPEN, "BOOK_WARDROBE_OPEN"},
    {TutorialNode::Trigger::BOOK_WARDROBE_CLOSE, "BOOK_WARDROBE_CLOSE"},
    {TutorialNode::Trigger::BOOK_PHOTOS_OPEN, "BOOK_PHOTOS_OPEN"},
    {TutorialNode::Trigger::BOOK_PHOTOS_CLICK, "BOOK_PHOTOS_CLICK"},
    {TutorialNode::Trigger::BOOK_PHOTOS_CLOSE, "BOOK_PHOTOS_CLOSE"},
    {TutorialNode::Trigger::BOOK_MAGAZINES_OPEN, "BOOK_MAGAZINES_OPEN"},
    {TutorialNode::Trigger::BOOK_MAGAZINES_CLICK, "BOOK_MAGAZINES_CLICK"},
    {TutorialNode::Trigger::BOOK_MAGAZINES_CLOSE, "BOOK_MAGAZINES_CLOSE"},
    {TutorialNode::Trigger::BOOK_CLOSE, "BOOK_CLOSE"},
    {TutorialNode::Trigger::BOOK_TASK_CLICK, "BOOK_TASK_CLICK"},
    {TutorialNode::Trigger::BOOSTER_SELECTED, "BOOSTER_SELECTED"},
    {TutorialNode::Trigger::TUTORIAL_INIT, "TUTORIAL_INIT"},
    {TutorialNode::Trigger::TUTORIAL_BOOK_TASKS, "TUTORIAL_BOOK_TASKS"},
    {TutorialNode::Trigger::TUTORIAL_TIMED_TASK, "TUTORIAL_TIMED_TASK"},
    {TutorialNode::Trigger::TUTORIAL_BOOK_WARDROBE, "TUTORIAL_BOOK_WARDROBE"},
    {TutorialNode::Trigger::TUTORIAL_BOOK_PHOTOS, "TUTORIAL_BOOK_PHOTOS"},
    {TutorialNode::Trigger::TUTORIAL_BOOK_MAGAZINES, "TUTORIAL_BOOK_MAGAZINES"},
    {TutorialNode::Trigger::TUTORIAL_WHEEL, "TUTORIAL_WHEEL"},
    {TutorialNode::Trigger::TUTORIAL_PERMISSION_EXTERNAL_STORAGE, "TUTORIAL_PERMISSION_EXTERNAL_STORAGE"},
    {TutorialNode::Trigger::TUTORIAL_OFFER, "TUTORIAL_OFFER"},
    {TutorialNode::Trigger::TUTORIAL_NOTIFICATIONS, "TUTORIAL_NOTIFICATIONS"},
    {TutorialNode::Trigger::TUTORIAL_BOOSTER, "TUTORIAL_BOOSTER"},
    {TutorialNode::Trigger::TUTORIAL_PLAY, "TUTORIAL_PLAY"},
}};

// Not const, because the first call stores the parsed filter in the node.
bool TutorialNode::ResolveFilter(const Calcwright::Interpreter::Engine& engine) {
    if (filter.empty()) return true;
    // Once this is set the text is not read again, so a filter changed later takes effect only
    // after filterParsed is reset.
    if (!filterParsed) filterParsed = engine.Parse(filter);
    // The expression runs anew on each call, so the answer may change though the parsing is done
    // once.
    return filterParsed->Execute<Calcwright::Interpreter::Boolean>()->Value();
}

// An empty list gives false for every trigger; NONE is compared like the others.
bool TutorialNode::HasTriggerOpen(Trigger trigger) const {
    return std::ranges::find(triggerOpen, trigger) != triggerOpen.end();
}

bool TutorialNode::HasTriggerClose(Trigger trigger) const {
    return std::ranges::find(triggerClose, trigger) != triggerClose.end();
}

} // namespace brindlemoor
