/*
 * Fills in one queue step and empties it again, releasing whatever its callbacks had captured.
 */
#include "app/ActionItem.h"

namespace brindlemoor {

ActionItem::ActionItem(float waitBefore, Action action, float waitAfter, Condition waitAfterCustom, std::string tag,
                       bool instant)
    : waitAfterCustom(std::move(waitAfterCustom)), action(std::move(action)), tag(std::move(tag)), instant(instant) {
    // A wait of 0 or less leaves the optional empty, so its presence alone means there is
    // something to wait for.
    if (waitBefore > 0) this->waitBefore = waitBefore;
    if (waitAfter > 0) this->waitAfter = waitAfter;
}

void ActionItem::Destroy() {
    waitBefore.reset();
    waitAfter.reset();
    waitAfterCustom = {};
    action = {};
    actionCo = {};
    running = false;
    tag.clear();
    instant = false;
}

} // namespace brindlemoor
