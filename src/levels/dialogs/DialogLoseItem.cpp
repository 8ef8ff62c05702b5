/*
 * Picks the badge that tells a player what continuing a lost level would add. The reason for the
 * loss selects between time and moves, and the amounts come from the shared rules, so at most one
 * badge shows after Init.
 */
#include "levels/dialogs/DialogLoseItem.h"

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "levels/dialogs/LevelDialogs.h"

namespace brindlemoor {

void DialogLoseItem::Describe(engine::Description<DialogLoseItem>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("moves5", &DialogLoseItem::moves5);
    type.Field("moves", &DialogLoseItem::moves);
    type.Field("movesText", &DialogLoseItem::movesText);
    type.Field("time", &DialogLoseItem::time);
    type.Field("timeText", &DialogLoseItem::timeText);
}
ENGINE_REGISTER(DialogLoseItem);

DialogLoseItem& DialogLoseItem::Init(LevelEndReason reason) {
    // A pooled item may still show the badge of its last use, so all three are hidden before one
    // is chosen. A reason other than time or moves leaves them all hidden.
    for (engine::Node* part : {moves.Get(), time.Get(), moves5.Get()})
        if (part) part->SetActive(false);
    const Settings& rules = LevelDialogs::Rules();
    if (reason == LevelEndReason::LOSE_TIME) {
        if (time) time->SetActive(true);
        // A timeAmount of 30 reads "+30s".
        if (timeText) timeText->SetText(fmt::format("+{}s", rules.timeAmount));
    } else if (reason == LevelEndReason::LOSE_MOVES) {
        // Five moves have a badge of their own; any other number is written out.
        if (rules.movesAmount == 5) {
            if (moves5) moves5->SetActive(true);
        } else {
            if (moves) moves->SetActive(true);
            if (movesText) movesText->SetText(fmt::format("+{}", rules.movesAmount));
        }
    }
    return *this;
}

} // namespace brindlemoor
