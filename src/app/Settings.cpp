// The rules asset, written by hand: every value an attribute of <Settings>, and the lists as child elements.
//
//     <Settings defaultWorld="prologue" lifeGainInterval="1200">
//       <World id="canyon" order="1" worldScene="CanyonScene" quests="quests/10_Canyon"/>
//       <LifeBonus friendsFrom="0" friendsTo="1" bonusLives="0"/>
//       <Language code="EN" fullName="English" fontAsset="fonts/Comfortaa-Bold.ttf"/>
//     </Settings>
//
// A name the format does not know is a fault, so a misspelt rule is found at once.
#include "app/Settings.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "levels/definition/ContentXml.h"
#include "online/backend/TitleDataSettings.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

using xml::Document;
using xml::Element;

// The answer of GetBonusLives when the rules list no bands at all. Its range is not tested there,
// so a player with 10 friends also gets this record and its 1 extra life, although friendsTo is 3.
constexpr SocialLifeBonus BONUS_WITHOUT_BANDS{0, 3, 1};
// Compared with a language's code character by character, so the asset has to spell it in capitals
// for the fallback of GetLanguageByCode to find it.
constexpr std::string_view ENGLISH = "EN";

// Apply calls one of three overloads, picked by the type of the field. This one uses a marker
// number for "not sent", so 0 is an ordinary value here and replaces the field.
void OverrideValue(int& field, int value) {
    if (value != TitleDataSettings::NOT_SET) field = value;
}

void OverrideValue(float& field, float value) {
    // The marker is an int constant. Comparing exactly is right because an unset float holds the
    // marker itself, not the result of a calculation; a tolerance would also swallow real values
    // close to it.
    if (value != static_cast<float>(TitleDataSettings::NOT_SET)) field = value;
}

void OverrideValue(std::string& field, const std::string& value) {
    // Text has no marker, so an empty string means "not sent". A remote record can therefore
    // replace an address but cannot blank one.
    if (!value.empty()) field = value;
}

// Remote values that would break the rules rather than tune them are left out.
void OverrideInterval(int& field, int value, std::string_view name) {
    // This test comes before the range test so that a field that was not sent leaves quietly,
    // without a warning, whatever number the marker is.
    if (value == TitleDataSettings::NOT_SET) return;
    // Zero is refused as well: a remote lifeGainInterval of 0 leaves the shipped 1200 seconds in
    // place, because a wait between two lives has to have a length.
    if (value <= 0) {
        engine::LogWarning("$Model# Remote settings: ignoring {} {}, which is no interval", name, value);
        return;
    }
    field = value;
}

void OverridePrice(int& field, int value, std::string_view name) {
    if (value == TitleDataSettings::NOT_SET) return;
    // Unlike an interval, a price may be 0, which makes the item free. A remote lifePrice of 0
    // replaces 900, while -50 is logged and 900 stays.
    if (value < 0) {
        engine::LogWarning("$Model# Remote settings: ignoring the negative price {} {}", name, value);
        return;
    }
    field = value;
}

// Builds the world in a changeable object and returns it as a pointer to const, so nobody who gets
// it from the rules can alter a definition that others share.
std::shared_ptr<const WorldDefinition> ReadWorld(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    auto world = std::make_shared<WorldDefinition>();
    world->id = element.Attribute("id", "");
    // Passing the member's own initial value as the fallback keeps each default in one place, the
    // struct; the readers below and Parse do the same.
    world->order = element.Attribute("order", world->order);
    world->worldScene = element.Attribute("worldScene", "");
    // The attribute's spelling is part of the file format. Correcting it here alone would make
    // existing assets fail, since unknown names are rejected.
    world->usetAssetBundle = element.Attribute("usetAssetBundle", world->usetAssetBundle);
    world->sceneAssetBundle = element.Attribute("sceneAssetBundle", "");
    world->quests = element.Attribute("quests", "");
    world->loadingTitleNumberId = element.Attribute("loadingTitleNumberId", world->loadingTitleNumberId);
    world->loadingTitle = element.Attribute("loadingTitle", "");
    world->loadingDescriptionNumberId =
        element.Attribute("loadingDescriptionNumberId", world->loadingDescriptionNumberId);
    world->loadingDescription = element.Attribute("loadingDescription", "");
    world->icon = element.Attribute("icon", "");
    world->iconSmall = element.Attribute("iconSmall", "");
    // Stays after the last read: a new attribute has to be asked for above this line, or a
    // document that uses it counts as having an unknown name.
    element.Finish();
    return world;
}

// The limits are taken as written, without a check that friendsFrom lies below friendsTo. A band
// with equal limits, such as 3 to 3, holds no friend count at all.
SocialLifeBonus ReadLifeBonus(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    SocialLifeBonus band;
    band.friendsFrom = element.Attribute("friendsFrom", band.friendsFrom);
    band.friendsTo = element.Attribute("friendsTo", band.friendsTo);
    band.bonusLives = element.Attribute("bonusLives", band.bonusLives);
    element.Finish();
    return band;
}

// Only the code matters for finding a language later; a missing one is read as empty text rather
// than refused here.
LanguageDefinition ReadLanguage(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    LanguageDefinition language;
    language.code = element.Attribute("code", "");
    language.fullName = element.Attribute("fullName", "");
    language.rightToLeft = element.Attribute("rightToLeft", language.rightToLeft);
    language.development = element.Attribute("development", language.development);
    language.fontAsset = element.Attribute("fontAsset", "");
    language.fontMaterials = element.Words("fontMaterials");
    language.icon = element.Attribute("icon", "");
    element.Finish();
    return language;
}

} // namespace

void Settings::Init() {
    // TODO: follow the backend client's OnTitleData (online/backend/PlayfabManager) with OnPlayfabTitleData,
    // removing an earlier subscription of this copy first, once the backend client exists.
    OnPlayfabTitleData();
}

void Settings::OnPlayfabTitleData() {
    // TODO: apply PlayfabManager's TitleSettings here once the backend client exists; until then no remote
    // settings have arrived, and the asset's values hold.
}

void Settings::Destroy() {
    // TODO: stop following PlayfabManager's OnTitleData once Init follows it.
}

// Changes only the fields that the remote record sets and never goes back to the asset's values.
// Applied twice, a record with lifePrice 700 followed by one without a price leaves 700; to return
// to the shipped price, start from a fresh copy. The worlds, languages, life bonus bands, warning
// thresholds, offer interval, default world and level server are not touched.
void Settings::Apply(const TitleDataSettings& remote) {
    OverrideInterval(lifeGainInterval, remote.lifeGainInterval, "lifeGainInterval");
    OverridePrice(lifePrice, remote.lifePrice, "lifePrice");
    OverrideValue(lifeRefill, remote.lifeRefill);
    OverrideValue(lifeRequestTimeout, remote.lifeRequestTimeout);
    OverrideValue(initialLevelGroup, remote.initialLevelGroup);
    OverrideValue(movesAmount, remote.movesAmount);
    OverridePrice(movesPriceInitial, remote.movesPriceInitial, "movesPriceInitial");
    OverridePrice(movesPrice, remote.movesPrice, "movesPrice");
    OverrideValue(timeAmount, remote.timeAmount);
    OverridePrice(timePrice, remote.timePrice, "timePrice");
    OverridePrice(timePriceInitial, remote.timePriceInitial, "timePriceInitial");
    OverrideValue(quitGoalsConfirmationTreshold, remote.quitGoalsConfirmationTreshold);
    OverrideValue(openQuestBookNoteThreshold, remote.openQuestBookNoteThreshold);
    OverrideValue(wheelUnlockAfterLevel, remote.wheelUnlockAfterLevel);
    OverrideValue(collectableLevelTreshold, remote.collectableLevelTreshold);
    OverrideValue(collectableNotesInitial, remote.collectableNotesInitial);
    OverrideValue(collectableNotes, remote.collectableNotes);
    OverrideValue(collectableRewardCoins, remote.collectableRewardCoins);
    OverrideValue(levelsUrl, remote.levelsUrl);
    OverrideValue(questsUrl, remote.questsUrl);
    OverrideValue(questsUpdateInterval, remote.questsUpdateInterval);
    OverrideValue(levelsUpdateInterval, remote.levelsUpdateInterval);
}

SocialLifeBonus Settings::GetBonusLives(int friendCount) const {
    if (lifeBonus.empty()) return BONUS_WITHOUT_BANDS;
    for (const SocialLifeBonus& band : lifeBonus) {
        // The upper limit is excluded so that neighbouring bands can share a number: with bands 0
        // to 1 and 1 to 5, one friend falls in the second. Where bands overlap, the earlier one in
        // the document wins.
        if (band.friendsFrom <= friendCount && friendCount < band.friendsTo) return band;
    }
    // Reached for a count in a gap or beyond the last band, so the order in the asset matters.
    // With the bands 0 to 1 and 1 to 5, a count of 5 gets the first band's lives.
    return lifeBonus.front();
}

// Null when no world has this id. Ids are not checked for being unique while reading, so of two
// equal ones the first in the document is found.
std::shared_ptr<const WorldDefinition> Settings::GetWorld(std::string_view id) const {
    for (const auto& world : worlds)
        if (world->id == id) return world;
    return nullptr;
}

// Looks for the order number written in the asset, not the position in the list, so numbers may
// have gaps; a caller stepping to the next world has to handle null.
std::shared_ptr<const WorldDefinition> Settings::GetWorld(int order) const {
    for (const auto& world : worlds)
        if (world->order == order) return world;
    return nullptr;
}

// The out parameter is overwritten in every case, so a caller must not expect its old language to
// survive a false result.
bool Settings::GetLanguageByCode(std::string_view code, LanguageDefinition& language) const {
    for (const LanguageDefinition& candidate : supportedLanguages) {
        if (candidate.code == code) {
            language = candidate;
            return true;
        }
    }
    // Cleared first, so that a list without English leaves an empty record and not whatever the
    // caller passed in.
    language = {};
    for (const LanguageDefinition& candidate : supportedLanguages) {
        if (candidate.code == ENGLISH) {
            language = candidate;
            break;
        }
    }
    return false;
}

// Starts from a Settings with the defaults of the header and replaces what the document gives, so
// <Settings/> alone yields those defaults with no worlds, bands or languages. The document has to
// live until the end, as the elements and nodes refer into it.
Settings Settings::Parse(std::string_view text, std::string_view name) {
    const Document document(std::string(name), text, xml::Unknown::REJECT);
    Element element(document, document.Root("Settings"));
    Settings rules;
    rules.defaultWorld = element.Attribute("defaultWorld", rules.defaultWorld);
    // Document order is kept, and the lookups rely on it for duplicates.
    for (const pugi::xml_node node : element.Children("World")) rules.worlds.push_back(ReadWorld(document, node));
    rules.lifeGainInterval = element.Attribute("lifeGainInterval", rules.lifeGainInterval);
    rules.lifePrice = element.Attribute("lifePrice", rules.lifePrice);
    rules.lifeRefill = element.Attribute("lifeRefill", rules.lifeRefill);
    rules.lifeRequestTimeout = element.Attribute("lifeRequestTimeout", rules.lifeRequestTimeout);
    rules.initialLevelGroup = element.Attribute("initialLevelGroup", rules.initialLevelGroup);
    rules.movesAmount = element.Attribute("movesAmount", rules.movesAmount);
    rules.movesPriceInitial = element.Attribute("movesPriceInitial", rules.movesPriceInitial);
    rules.movesPrice = element.Attribute("movesPrice", rules.movesPrice);
    rules.timeAmount = element.Attribute("timeAmount", rules.timeAmount);
    rules.timePrice = element.Attribute("timePrice", rules.timePrice);
    rules.timePriceInitial = element.Attribute("timePriceInitial", rules.timePriceInitial);
    // This name, like collectableLevelTreshold, has to match the asset letter for letter, its
    // spelling included.
    rules.quitGoalsConfirmationTreshold =
        element.Attribute("quitGoalsConfirmationTreshold", rules.quitGoalsConfirmationTreshold);
    rules.openQuestBookNoteThreshold =
        element.Attribute("openQuestBookNoteThreshold", rules.openQuestBookNoteThreshold);
    rules.wheelUnlockAfterLevel = element.Attribute("wheelUnlockAfterLevel", rules.wheelUnlockAfterLevel);
    // The warning thresholds have no counterpart in Apply, so the asset alone decides them.
    rules.outOfMovesWarningThreshold =
        element.Attribute("outOfMovesWarningThreshold", rules.outOfMovesWarningThreshold);
    rules.outOfMovesPipetteWarningThreshold =
        element.Attribute("outOfMovesPipetteWarningThreshold", rules.outOfMovesPipetteWarningThreshold);
    rules.outOfTimeWarningThreshold = element.Attribute("outOfTimeWarningThreshold", rules.outOfTimeWarningThreshold);
    rules.numberOfSecondsForCoin = element.Attribute("numberOfSecondsForCoin", rules.numberOfSecondsForCoin);
    rules.collectableLevelTreshold = element.Attribute("collectableLevelTreshold", rules.collectableLevelTreshold);
    rules.collectableNotesInitial = element.Attribute("collectableNotesInitial", rules.collectableNotesInitial);
    rules.collectableNotes = element.Attribute("collectableNotes", rules.collectableNotes);
    rules.collectableRewardCoins = element.Attribute("collectableRewardCoins", rules.collectableRewardCoins);
    for (const pugi::xml_node node : element.Children("LifeBonus")) {
        rules.lifeBonus.push_back(ReadLifeBonus(document, node));
    }
    rules.offerAutoOpenInterval = element.Attribute("offerAutoOpenInterval", rules.offerAutoOpenInterval);
    for (const pugi::xml_node node : element.Children("Language")) {
        rules.supportedLanguages.push_back(ReadLanguage(document, node));
    }
    rules.levelsUrl = element.Attribute("levelsUrl", rules.levelsUrl);
    rules.questsUrl = element.Attribute("questsUrl", rules.questsUrl);
    rules.questsUpdateInterval = element.Attribute("questsUpdateInterval", rules.questsUpdateInterval);
    rules.levelsUpdateInterval = element.Attribute("levelsUpdateInterval", rules.levelsUpdateInterval);
    rules.levelServer = element.Attribute("levelServer", rules.levelServer);
    // Comes after the lists as well as the attributes, because child elements are also names the
    // format has to know.
    element.Finish();
    return rules;
}

// The result is const, so remote settings can only be applied to a copy of it.
std::shared_ptr<const Settings> Settings::Load(std::string_view path) {
    std::shared_ptr<const Settings> settings;
    // The pointer is set only once Parse has returned, so a fault halfway through leaves it null
    // and never exposes half-read rules.
    xml::LoadResource(path, "$Model# The game rules",
                      [&](std::string_view text) { settings = std::make_shared<const Settings>(Parse(text, path)); });
    return settings;
}

} // namespace brindlemoor
