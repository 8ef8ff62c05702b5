/*
 * Turns the state of a game into the bytes of one finished FlatBuffer. SaveBuffer::Write drives
 * it: the helpers above it share its single builder, write their part into it and hand back an
 * offset, which the caller stores in the enclosing table or vector. The buffer is built from the
 * inside out, because a string, vector or table has to be complete before the table that refers to
 * it is started. The root table comes last, and the finished bytes are then copied out of the
 * builder.
 */
#include <flatbuffers/flatbuffers.h>

#include "SaveGame_generated.h"
#include "app/save/SaveBuffer.h"
#include "app/save/SaveTimes.h"
#include "quests/book/Inventory.h"

namespace brindlemoor {
namespace {

namespace fb = brindlemoor::fb;
using flatbuffers::FlatBufferBuilder;
using flatbuffers::Offset;

// The builder starts at one byte and grows: saves are small.
constexpr std::size_t INITIAL_CAPACITY = 1;

fb::Vec3 ToVec3(const glm::vec3& vector) {
    return fb::Vec3(vector.x, vector.y, vector.z);
}

// An empty text is left out, which reads back as empty.
Offset<flatbuffers::String> OptionalString(FlatBufferBuilder& builder, const std::string& text) {
    // A zero offset makes the generated code skip the field, so an empty text costs no bytes.
    return text.empty() ? 0 : builder.CreateString(text);
}

// Writes the tasks first, then the id and the vector of task offsets, then the quest table itself.
// A quest whose tasks are all skipped is still written, with an empty vector.
Offset<fb::FBQuest> WriteQuest(FlatBufferBuilder& builder, const SaveQuest& quest) {
    std::vector<Offset<fb::FBTask>> tasks;
    for (const SaveTask& task : quest.tasks) {
        // A task without an id could not be found again: SaveWorld::GetTask returns null for an
        // empty id.
        if (task.id.empty()) continue;
        const auto id = builder.CreateString(task.id);
        const auto data = OptionalString(builder, task.data);
        // Both times lose their fraction of a second here. A time of 0 ticks is not written as 0:
        // it lies long before 1970 and comes out as a negative count.
        tasks.push_back(fb::CreateFBTask(builder, id, task.viewed, static_cast<std::int8_t>(task.state),
                                         SaveTimes::ToUnixSeconds(task.timeActivated),
                                         SaveTimes::ToUnixSeconds(task.timeStarted), data));
    }
    const auto id = builder.CreateString(quest.id);
    return fb::CreateFBQuest(builder, id, builder.CreateVector(tasks));
}

Offset<fb::FBWorld> WriteWorld(FlatBufferBuilder& builder, const SaveWorld& world) {
    std::vector<Offset<fb::FBQuest>> quests;
    for (const SaveQuest& quest : world.quests) {
        // Quests without an id are dropped for the same reason as tasks: no lookup reaches them.
        if (!quest.id.empty()) quests.push_back(WriteQuest(builder, quest));
    }
    // The id and the vector are finished before the table builder below is opened, since the
    // FlatBuffers builder does not allow one object to be started inside another.
    const auto id = builder.CreateString(world.id);
    const auto questVector = builder.CreateVector(quests);
    // Positions are written even at the origin: a struct has no default.
    const fb::Vec3 position = ToVec3(world.characterPosition);
    // Kept in named locals because the table builder takes structs by address; it copies them into
    // the table at the add call.
    const fb::Vec3 rotation = ToVec3(world.characterRotation);
    // From here to Finish only scalars, structs and ready offsets may be added. A CreateString in
    // between would fail the builder's nesting assertion.
    fb::FBWorldBuilder table(builder);
    table.add_id(id);
    table.add_cameraPosition(world.cameraPosition);
    table.add_characterPosition(&position);
    table.add_characterRotation(&rotation);
    table.add_quests(questVector);
    table.add_completed(world.completed);
    return table.Finish();
}

// Creates its three strings before opening the table. The playfabID of the same data is not
// written here but by SaveBuffer::Write, into the root table.
Offset<fb::FBAnalyticsData> WriteAnalytics(FlatBufferBuilder& builder, const AnalyticsData& data) {
    const auto firstPlayTime = builder.CreateString(SaveTimes::ToText(data.firstPlayTime));
    const auto firstVersion = builder.CreateString(data.firstVersion);
    const auto lastPlayTime = builder.CreateString(SaveTimes::ToText(data.lastPlayedDay));
    fb::FBAnalyticsDataBuilder table(builder);
    table.add_coinsBought(data.coinsBought);
    table.add_coinsSpent(data.coinsSpent);
    table.add_ABTestGroup(data.ABTestGroup);
    table.add_totalSpentInUSD(data.totalSpentInUSD);
    table.add_numberOfPurchases(data.numberOfPurchases);
    table.add_firstPlayTime(firstPlayTime);
    table.add_numberOfSessions(data.numberOfSessions);
    table.add_daysRetained(data.daysRetained);
    table.add_firstVersion(firstVersion);
    table.add_filterType(static_cast<std::int8_t>(data.filterType));
    table.add_paidUser(data.paidUser);
    table.add_livesSpend(data.livesSpend);
    table.add_repetition(data.repetition);
    table.add_pipettesUsed(data.pipettesUsed);
    table.add_movesBought(data.movesBought);
    table.add_coinsReward(data.coinsReward);
    table.add_isFromBackground(data.isFromBackground);
    table.add_lastPlayTime(lastPlayTime);
    return table.Finish();
}

// Unlike a task's data, an empty slot or data text is written as a real empty string. The reward
// tables come first, as their vector can only hold offsets that already exist.
Offset<fb::FBCollectable> WriteCollectable(FlatBufferBuilder& builder, const SaveCollectable& collectable) {
    std::vector<Offset<fb::FBReward>> rewards;
    for (const ResourceValue& reward : collectable.rewards) {
        rewards.push_back(fb::CreateFBReward(builder, static_cast<fb::FBResourceType>(reward.type), reward.amount));
    }
    const auto slot = builder.CreateString(collectable.slot);
    const auto data = builder.CreateString(collectable.data);
    const auto rewardVector = builder.CreateVector(rewards);
    return fb::CreateFBCollectable(builder, collectable.id, static_cast<fb::FBCollectableType>(collectable.type), slot,
                                   collectable.timeAdded, collectable.value, collectable.valueMax, data, rewardVector);
}

} // namespace

// Writes the parts one after another and keeps their offsets in locals until the root table takes
// them. Entries are filtered on the way: worlds, inventory items and misc entries with an empty id
// or key are left out, while resources, collectables and achievements are written as they are.
std::vector<std::uint8_t> SaveBuffer::Write(const GameSave& save, const Inventory& inventory, AudioStatus audioStatus,
                                            std::string_view language) {
    FlatBufferBuilder builder(INITIAL_CAPACITY);

    std::vector<Offset<fb::FBWorld>> worlds;
    for (const SaveWorld& world : save.worlds) {
        if (!world.id.empty()) worlds.push_back(WriteWorld(builder, world));
    }
    const auto worldVector = builder.CreateVector(worlds);

    const auto analytics = WriteAnalytics(builder, save.analyticsData);

    std::vector<Offset<fb::FBResource>> resources;
    for (const SaveResource& resource : save.resources) {
        resources.push_back(fb::CreateFBResource(builder, static_cast<fb::FBResourceType>(resource.type),
                                                 resource.amount, resource.lastTimeAdded));
    }
    const auto resourceVector = builder.CreateVector(resources);

    std::vector<Offset<fb::FBInventoryItem>> items;
    // The lists of the dictionary are flattened into one vector; the type stored with an entry is
    // the item's own, not the dictionary key.
    for (const auto& [type, owned] : inventory.Dictionary()) {
        for (const InventoryItem& item : owned) {
            if (item.id.empty()) continue;
            const auto id = builder.CreateString(item.id);
            items.push_back(fb::CreateFBInventoryItem(builder, static_cast<fb::FBInventoryItemType>(item.type), id,
                                                      item.amount, item.lastTimeAdded, item.viewed));
        }
    }
    const auto itemVector = builder.CreateVector(items);

    std::vector<Offset<fb::FBCollectable>> collectables;
    for (const SaveCollectable& collectable : save.collectables) {
        collectables.push_back(WriteCollectable(builder, collectable));
    }
    const auto collectableVector = builder.CreateVector(collectables);

    std::vector<Offset<fb::FBAchievement>> achievements;
    for (const SaveAchievement& achievement : save.achievements) {
        achievements.push_back(fb::CreateFBAchievement(builder, achievement.id, achievement.steps, achievement.viewed));
    }
    const auto achievementVector = builder.CreateVector(achievements);

    std::vector<Offset<fb::FBMiscData>> misc;
    for (const auto& [key, value] : save.misc) {
        if (key.empty()) continue;
        const auto keyText = builder.CreateString(key);
        // The value's string is created while the arguments are evaluated, so it is complete
        // before CreateFBMiscData starts its table. An empty value is kept; only an empty key
        // drops the entry.
        misc.push_back(fb::CreateFBMiscData(builder, keyText, builder.CreateString(value)));
    }
    const auto miscVector = builder.CreateVector(misc);

    // The accessors, so that a slot never left empty reads back as its bare item.
    const Look& look = save.character;
    const auto hat = builder.CreateString(look.HatId());
    const auto shoes = builder.CreateString(look.ShoesId());
    const auto clothes = builder.CreateString(look.ClothesId());
    const auto backpack = builder.CreateString(look.BackpackId());
    const auto face = builder.CreateString(look.FaceId());
    const auto prop = builder.CreateString(look.PropId());
    // The six offsets have the same type, so two of them swapped would still compile and put one
    // item in another's slot.
    const auto character = fb::CreateFBCharacter(builder, hat, shoes, clothes, backpack, face, prop);

    const auto currentWorld = builder.CreateString(save.currentWorld);
    const auto languageText = builder.CreateString(language);
    // Without an active world the current one stands in: an empty activeWorld and a currentWorld
    // of "forest" store "forest" in both fields.
    const auto activeWorld = builder.CreateString(save.activeWorld.empty() ? save.currentWorld : save.activeWorld);
    const auto playfabId = builder.CreateString(save.analyticsData.playfabID);
    const auto offerLastOpenTime = builder.CreateString(SaveTimes::ToText(save.offerLastOpenTime));

    // The arguments are positional. Neighbouring numbers, and the offsets of strings, convert or
    // match silently, so a new field has to be put exactly where the generated function expects
    // it.
    const auto root =
        fb::CreateFBSaveGame(builder, save.version, worldVector, resourceVector, character, save.wheelSpinDay,
                             currentWorld, static_cast<fb::FBAudioStatus>(audioStatus), save.currentLevel, analytics,
                             achievementVector, save.facebookProfileConnected, languageText, miscVector, itemVector,
                             save.timeStarted, activeWorld, save.wheelSpinCounter, playfabId, offerLastOpenTime,
                             save.FriendsMaxCount(), collectableVector, save.collectableCount, save.abLevelBucket);
    // The buffer must be finished before GetBufferPointer and GetSize are used below.
    fb::FinishFBSaveGameBuffer(builder, root);

    // The builder fills its memory from the end towards the front, so the save starts at this
    // pointer and not at the start of the allocation. The bytes are copied because the builder
    // frees its memory on return.
    const std::span<const std::uint8_t> bytes(builder.GetBufferPointer(), builder.GetSize());
    return {bytes.begin(), bytes.end()};
}

} // namespace brindlemoor
