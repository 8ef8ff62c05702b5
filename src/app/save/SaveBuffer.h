// The save game as one FlatBuffers buffer: the bytes of the save file and of the cloud save.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/save/GameSave.h"
#include "presentation/audio/AudioStatus.h"
#include "quests/book/InventoryItem.h"

namespace brindlemoor {

class Inventory;

/// What a load needs to know of the game around it.
struct SaveReadRules {
    /// The moment of the load, given to whatever the load makes anew.
    engine::Ticks now = 0;
    /// A level was left by closing the game: the stored lives pay one for it.
    bool gameUnfinished = false;
    /// As many lives as make a full stock. A life paid from a full stock starts the wait for the next one at the
    /// load, as any life spent from a full stock does; the stored moment of a full stock is long past.
    int livesFull = 0;
    /// The kinds the resource manager holds, and the achievements of the catalogue; any kind but NONE and every
    /// achievement when unset. Records of others are dropped, so the next save forgets them.
    std::function<bool(ResourceType)> knowsResource;
    std::function<bool(int)> knowsAchievement;
};

/// A save read back: the save game, and what goes to the managers that live beside it.
struct LoadedSave {
    GameSave game;
    /// For the resource manager, which credits the lives regained while the game was closed.
    std::vector<SaveResource> resources;
    /// In stored order, for a cleared inventory.
    std::vector<InventoryItem> inventory;
    AudioStatus audioStatus = AudioStatus::ALL;
    /// The lives have paid for the unfinished level, which is now settled.
    bool unfinishedLevelSettled = false;
};

class SaveBuffer {
public:
    /// The buffer's first word and its identifier, with room for a table.
    static constexpr std::size_t MIN_SIZE = 10;

    enum class Verdict { GOOD, TOO_SHORT, WRONG_IDENTIFIER, DAMAGED };

    /// The whole save: the save game with the live state kept elsewhere. Its `resources` must be current.
    static std::vector<std::uint8_t> Write(const GameSave& save, const Inventory& inventory, AudioStatus audioStatus,
                                           std::string_view language);

    /// Whether the bytes can be read as a save: long enough, our identifier, and every table, vector and string
    /// within the buffer.
    static Verdict Check(std::span<const std::uint8_t> bytes);

    /// The save the bytes hold, brought up to the present worlds; none when Check fails.
    static std::optional<LoadedSave> Read(std::span<const std::uint8_t> bytes, const SaveReadRules& rules);
};

} // namespace brindlemoor
