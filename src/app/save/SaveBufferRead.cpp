/*
 * Turns the bytes of a save into a LoadedSave whose strings and vectors are its own, so the buffer
 * may go afterwards. Check comes first, because the generated accessors follow offsets in the
 * buffer without testing them. Read then copies part by part, drops resources and achievements the
 * rules do not know, and charges a life for an unfinished level. The move out of the prologue
 * comes last, as it works on worlds and look already read.
 */
#include <limits>

#include <flatbuffers/flatbuffers.h>

#include "SaveGame_generated.h"
#include "app/save/PrologueUpgrade.h"
#include "app/save/SaveBuffer.h"
#include "app/save/SaveTimes.h"
#include "engine/core/Log.h"

namespace brindlemoor {
namespace {

namespace fb = brindlemoor::fb;

// An absent string reads as empty.
std::string Text(const flatbuffers::String* text) {
    return text ? text->str() : std::string();
}

glm::vec3 ToVector3(const fb::Vec3* vector) {
    // An absent vector reads as the origin.
    return vector ? glm::vec3(vector->X(), vector->Y(), vector->Z()) : glm::vec3(0);
}

// Calls `read` for each entry of a vector that may be absent.
template <typename Entry, typename Read>
void ForEach(const flatbuffers::Vector<flatbuffers::Offset<Entry>>* entries, Read read) {
    if (!entries) return;
    for (const Entry* entry : *entries) read(*entry);
}

SaveWorld ReadWorld(const fb::FBWorld& stored) {
    SaveWorld world;
    world.id = Text(stored.id());
    world.cameraPosition = stored.cameraPosition();
    world.characterPosition = ToVector3(stored.characterPosition());
    world.characterRotation = ToVector3(stored.characterRotation());
    world.completed = stored.completed();
    ForEach(stored.quests(), [&](const fb::FBQuest& storedQuest) {
        // The reference stays valid while the tasks are added, because world.quests does not grow
        // again until the next quest.
        SaveQuest& quest = world.quests.emplace_back(SaveQuest{.id = Text(storedQuest.id())});
        ForEach(storedQuest.tasks(), [&](const fb::FBTask& task) {
            // Task times are converted from Unix seconds, unlike those of resources, inventory and
            // collectables, which only pass through Clamp.
            quest.tasks.push_back(SaveTask{.id = Text(task.id()),
                                           .viewed = task.viewed(),
                                           .state = static_cast<TaskState>(task.state()),
                                           .timeActivated = SaveTimes::FromUnixSeconds(task.activated()),
                                           .timeStarted = SaveTimes::FromUnixSeconds(task.started()),
                                           .data = Text(task.data())});
        });
    });
    return world;
}

// Reads the counters in order and stops at the first that cannot be read: those before it keep what the file
// says, the rest their defaults.
void ReadAnalytics(const fb::FBAnalyticsData* stored, AnalyticsData& data) {
    // Returns nothing, so "return fail(...)" can log the reason and leave the function in one
    // statement.
    const auto fail = [](std::string_view reason) {
        engine::LogError("$Model# Exception in loading analyticsdata from savegame: {}", reason);
    };
    // An absent text and one that is not a date both come back as none; the log line then quotes
    // the text, empty if absent.
    const auto readTime = [](const flatbuffers::String* text) {
        return text ? SaveTimes::FromText(text->string_view()) : std::nullopt;
    };
    if (!stored) return fail("no analytics table");
    data.coinsBought = stored->coinsBought();
    data.coinsSpent = stored->coinsSpent();
    data.ABTestGroup = stored->ABTestGroup();
    data.totalSpentInUSD = stored->totalSpentInUSD();
    data.numberOfPurchases = stored->numberOfPurchases();
    const auto firstPlayTime = readTime(stored->firstPlayTime());
    // Stopping here keeps the five values read above, while the session count and everything after
    // it stay as the GameSave constructor left them.
    if (!firstPlayTime) return fail(fmt::format("firstPlayTime '{}' is not a date", Text(stored->firstPlayTime())));
    data.firstPlayTime = *firstPlayTime;
    data.numberOfSessions = stored->numberOfSessions();
    data.daysRetained = stored->daysRetained();
    data.firstVersion = Text(stored->firstVersion());
    // Replaces the tag the constructor may have set for a rooted device; that tag stays only when
    // reading stopped earlier.
    data.filterType = static_cast<FilterType>(stored->filterType());
    data.paidUser = stored->paidUser();
    data.livesSpend = stored->livesSpend();
    data.repetition = stored->repetition();
    data.pipettesUsed = stored->pipettesUsed();
    data.movesBought = stored->movesBought();
    data.coinsReward = stored->coinsReward();
    data.isFromBackground = stored->isFromBackground();
    const auto lastPlayTime = readTime(stored->lastPlayTime());
    if (!lastPlayTime) return fail(fmt::format("lastPlayTime '{}' is not a date", Text(stored->lastPlayTime())));
    data.lastPlayedDay = *lastPlayTime;
}

} // namespace

SaveBuffer::Verdict SaveBuffer::Check(std::span<const std::uint8_t> bytes) {
    // The identifier sits in bytes 4 to 7, after the root offset, so the length must be tested
    // before it is looked at.
    if (bytes.size() < MIN_SIZE) return Verdict::TOO_SHORT;
    if (!fb::FBSaveGameBufferHasIdentifier(bytes.data())) return Verdict::WRONG_IDENTIFIER;
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    return fb::VerifyFBSaveGameBuffer(verifier) ? Verdict::GOOD : Verdict::DAMAGED;
}

std::optional<LoadedSave> SaveBuffer::Read(std::span<const std::uint8_t> bytes, const SaveReadRules& rules) {
    if (Check(bytes) != Verdict::GOOD) return std::nullopt;
    const fb::FBSaveGame& stored = *fb::GetFBSaveGame(bytes.data());

    LoadedSave loaded{.game = GameSave(rules.now)};
    GameSave& save = loaded.game;
    save.version = stored.version();
    save.currentLevel = stored.currentLevel();
    save.wheelSpinDay = stored.wheelSpinDay();
    save.timeStarted = SaveTimes::Clamp(stored.timeStarted());
    save.currentWorld = Text(stored.currentWorld());
    save.activeWorld = Text(stored.activeWorld());
    save.wheelSpinCounter = stored.wheelSpinCounter();
    save.facebookProfileConnected = stored.fbConnected();
    // Absent and empty differ here: without a stored string the optional stays unset, while an
    // empty one sets it to an empty code.
    if (stored.language()) save.language = stored.language()->str();
    save.collectableCount = stored.collectableCount();
    save.abLevelBucket = stored.abLevelBucket();
    // The count starts at 0 and only rises, so a negative stored count ends as 0.
    save.SetFriendsMaxCount(stored.friendsMaxCount());
    if (stored.offerLastOpenTime()) {
        // A text that is not a time leaves the default of 0, and the load goes on.
        if (const auto time = SaveTimes::FromText(stored.offerLastOpenTime()->string_view())) {
            save.offerLastOpenTime = *time;
        }
    }
    // Has to precede the prologue test at the end: a save with only "prologue" as its current
    // world is upgraded too.
    if (save.activeWorld.empty()) save.activeWorld = save.currentWorld;

    ForEach(stored.worlds(), [&](const fb::FBWorld& world) { save.worlds.push_back(ReadWorld(world)); });

    if (const fb::FBCharacter* character = stored.character()) {
        save.character = Look{.hatId = Text(character->hat()),
                              .faceId = Text(character->face()),
                              .shoesId = Text(character->shoes()),
                              .clothesId = Text(character->clothes()),
                              .propId = Text(character->prop()),
                              .backpackId = Text(character->backpack())};
    } else {
        save.character = Look::GetDefault();
    }

    bool lifeTaken = false;
    ForEach(stored.resources(), [&](const fb::FBResource& record) {
        const auto type = static_cast<ResourceType>(record.type());
        const bool known = rules.knowsResource ? rules.knowsResource(type)
                                               : type > ResourceType::NONE && type <= ResourceType::INVINCIBILITY;
        if (!known) return;
        int amount = record.amount();
        engine::Ticks lastTimeAdded = SaveTimes::Clamp(record.lastTimeAdded());
        // The flag lets only the first life record pay, should there be several. It is set even
        // when that record holds no lives, since the level is settled all the same.
        if (type == ResourceType::LIFE && rules.gameUnfinished && !loaded.unfinishedLevelSettled) {
            // The level left by closing the game costs a life, but never one the player does not have.
            loaded.unfinishedLevelSettled = true;
            lifeTaken = amount > 0;
            // Compared before the life is taken: with a full stock of 5, an amount of 5 becomes 4
            // and waits from now, while 3 becomes 2 and keeps its stored moment. After the
            // subtraction, 4 would no longer look full.
            if (lifeTaken && rules.livesFull > 0 && amount >= rules.livesFull) lastTimeAdded = rules.now;
            if (lifeTaken) --amount;
        }
        // Goes to the list for the resource manager; the save's own resources stay empty here and
        // are filled before the next save.
        loaded.resources.push_back(SaveResource{.type = type, .amount = amount, .lastTimeAdded = lastTimeAdded});
    });

    ForEach(stored.inventory(), [&](const fb::FBInventoryItem& entry) {
        InventoryItem item;
        item.type = static_cast<InventoryItem::Type>(entry.type());
        item.id = Text(entry.id());
        item.amount = entry.amount();
        item.lastTimeAdded = SaveTimes::Clamp(entry.lastTimeAdded());
        item.viewed = entry.viewed();
        loaded.inventory.push_back(std::move(item));
    });

    loaded.audioStatus = static_cast<AudioStatus>(stored.audioStatus());

    ReadAnalytics(stored.analytics(), save.analyticsData);
    // Stored outside the analytics table, so it is read even when ReadAnalytics stopped early.
    save.analyticsData.playfabID = Text(stored.playfabId());
    // Must follow ReadAnalytics, which would overwrite the added life with the stored count. At
    // the largest int the count stays put, because one more would overflow.
    if (lifeTaken && save.analyticsData.livesSpend < std::numeric_limits<int>::max()) ++save.analyticsData.livesSpend;

    ForEach(stored.achievements(), [&](const fb::FBAchievement& achievement) {
        // With no rule set, every achievement is kept.
        if (rules.knowsAchievement && !rules.knowsAchievement(achievement.id())) return;
        save.achievements.push_back(
            SaveAchievement{.id = achievement.id(), .steps = achievement.steps(), .viewed = achievement.viewed()});
    });

    ForEach(stored.collectables(), [&](const fb::FBCollectable& entry) {
        // The rewards are added through this reference, which holds until the next collectable is
        // appended.
        SaveCollectable& collectable = save.collectables.emplace_back(SaveCollectable{
            .id = entry.id(),
            .type = static_cast<SaveCollectable::Type>(entry.type()),
            .slot = Text(entry.slot()),
            .timeAdded = SaveTimes::Clamp(entry.timeAdded()),
            .value = entry.value(),
            .valueMax = entry.valueMax(),
            .data = Text(entry.data()),
        });
        ForEach(entry.rewards(), [&](const fb::FBReward& reward) {
            collectable.rewards.push_back(
                ResourceValue{.type = static_cast<ResourceType>(reward.type()), .amount = reward.amount()});
        });
    });

    // A key is needed to find a value again; of a key stored twice, the first stands.
    ForEach(stored.miscData(), [&](const fb::FBMiscData& entry) {
        const std::string key = Text(entry.key());
        if (!key.empty()) save.misc.try_emplace(key, Text(entry.value()));
    });

    // Run any earlier, this would find no prologue record to judge by, and the stored look would
    // replace the default one it sets.
    if (save.activeWorld == PROLOGUE_WORLD) UpdateFromPrologue(save, rules.now);
    engine::LogInfo("$Model# SaveGame parsed: {}", save.ToString());
    return loaded;
}

} // namespace brindlemoor
