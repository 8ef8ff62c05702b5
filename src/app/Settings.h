// The game rules: lives, prices, unlock levels, offers, collectables, the worlds, the languages and the friend
// bonus bands, as the shipped asset gives them and the backend's remote settings override them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindlemoor {

class WorldDefinition;
struct TitleDataSettings;

/// Friend counts from `friendsFrom` up to but not including `friendsTo` grant `bonusLives` extra lives.
struct SocialLifeBonus {
    int friendsFrom = 0;
    int friendsTo = 0;
    int bonusLives = 0;

    friend bool operator==(const SocialLifeBonus&, const SocialLifeBonus&) = default;
};

struct LanguageDefinition {
    /// Two capitals: "EN".
    std::string code;
    std::string fullName;
    bool rightToLeft = false;
    bool development = false;
    /// The font file the language's texts use, and the materials made for it.
    std::string fontAsset;
    std::vector<std::string> fontMaterials;
    /// The flag's sprite name; may be empty.
    std::string icon;
};

/// A value type: the model keeps the shipped asset unchanged and works on a copy of it.
class Settings {
public:
    static constexpr std::string_view ASSET = "rules/Settings.xml";

    /// The world of a deleted save.
    std::string defaultWorld = "prologue";
    /// Shared, so that a world being opened outlives a reload of the rules.
    std::vector<std::shared_ptr<const WorldDefinition>> worlds;
    /// Seconds per regenerated life.
    int lifeGainInterval = 1200;
    int lifePrice = 900;
    /// Lives after a refill, and the base of the life maximum.
    int lifeRefill = 5;
    /// Seconds a life request stays valid.
    int lifeRequestTimeout = 172800;
    int initialLevelGroup = 3;
    int movesAmount = 5;
    int movesPriceInitial = 900;
    int movesPrice = 1300;
    int timeAmount = 30;
    int timePrice = 1300;
    int timePriceInitial = 900;
    float quitGoalsConfirmationTreshold = 0.9f;
    int openQuestBookNoteThreshold = 5;
    int wheelUnlockAfterLevel = 5;
    int outOfMovesWarningThreshold = 5;
    int outOfMovesPipetteWarningThreshold = 4;
    int outOfTimeWarningThreshold = 15;
    int numberOfSecondsForCoin = 3;
    int collectableLevelTreshold = 7;
    int collectableNotesInitial = 10;
    int collectableNotes = 25;
    int collectableRewardCoins = 800;
    std::vector<SocialLifeBonus> lifeBonus;
    /// Seconds between automatic openings of an offer.
    int offerAutoOpenInterval = 64800;
    std::vector<LanguageDefinition> supportedLanguages;
    /// The servers' addresses; {0} stands for the build number.
    std::string levelsUrl = "https://levels.brindlemoor.example/brindlemoor/levels/update.php?version={0}";
    std::string questsUrl = "https://quests.brindlemoor.example/brindlemoor/quests/latest.php?version={0}";
    int questsUpdateInterval = 2;
    int levelsUpdateInterval = 2;
    /// The host of the level server, from which the developer tools fetch newer levels.
    std::string levelServer = "https://levels.brindlemoor.example/";

    /// Follows the backend's remote settings and applies the last ones received at once.
    void Init();
    /// Applies the remote settings received last, when there are any.
    void OnPlayfabTitleData();
    /// Stops following the remote settings.
    void Destroy();

    /// Overrides the remote fields that the record sets, on top of the values already here. A life interval of
    /// 0 or less and a negative price are not rules anyone means, and are ignored with a warning.
    void Apply(const TitleDataSettings& remote);

    /// The band that holds the friend count; the first band when none does; {0, 3, 1} without bands.
    SocialLifeBonus GetBonusLives(int friendCount) const;

    std::shared_ptr<const WorldDefinition> GetWorld(std::string_view id) const;
    std::shared_ptr<const WorldDefinition> GetWorld(int order) const;

    /// True and the language with exactly this code; else false and English (an empty record without it).
    bool GetLanguageByCode(std::string_view code, LanguageDefinition& language) const;

    /// The shipped rules, or null with an error.
    static std::shared_ptr<const Settings> Load(std::string_view path = ASSET);
    /// Reads a rules document; a fault anywhere is a `xml::ReadError` that names its line.
    static Settings Parse(std::string_view text, std::string_view name);
};

} // namespace brindlemoor
