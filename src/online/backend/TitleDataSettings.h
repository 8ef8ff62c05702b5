// The game rules that the backend's remote settings carry. A field left at its "not set" value overrides nothing.
#pragma once

#include <string>

namespace brindlemoor {

struct TitleDataSettings {
    static constexpr int NOT_SET = -1;

    int lifeGainInterval = NOT_SET;
    int lifePrice = NOT_SET;
    int lifeRefill = NOT_SET;
    int lifeRequestTimeout = NOT_SET;
    float quitGoalsConfirmationTreshold = NOT_SET;
    int openQuestBookNoteThreshold = NOT_SET;
    int movesAmount = NOT_SET;
    int movesPrice = NOT_SET;
    int movesPriceInitial = NOT_SET;
    int timeAmount = NOT_SET;
    int timePrice = NOT_SET;
    int timePriceInitial = NOT_SET;
    int wheelUnlockAfterLevel = NOT_SET;
    /// Addresses apply when not empty.
    std::string levelsUrl;
    std::string questsUrl;
    /// A record that does not send these sets both intervals to 2.
    int levelsUpdateInterval = 2;
    int questsUpdateInterval = 2;
    int collectableLevelTreshold = NOT_SET;
    int collectableNotesInitial = NOT_SET;
    int collectableNotes = NOT_SET;
    int collectableRewardCoins = NOT_SET;
    int initialLevelGroup = NOT_SET;
};

} // namespace brindlemoor
