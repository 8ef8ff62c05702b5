// A note chest of the world map: it waits at one of the chest slots for a number of notes to be spent, fills as the
// player spends them, and once full is claimed for its rewards, which fly out of it into the header.
#pragma once

#include <optional>

#include "app/save/GameSave.h"
#include "foundation/utils/Poolable.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

/// The world places one for every saved GIFT record and takes it away when the record has gone; the chest tells the
/// world when the player collects it (`World.OnCollected`).
class CollectableChest : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<CollectableChest>& type);

    /// Stands exactly on its slot for the saved record `record`.
    CollectableChest* Init(const SaveCollectable& record);
    /// A tap on the chest on the map; true when the chest takes it.
    bool OnClick();
    /// The chest's record, or none before `Init` and after `Destroy`. It is the chest's own copy, which outlives the
    /// saved record: the chest pays out from it after the claim has taken the saved one away. The saved record is
    /// the one with the same `id`.
    const SaveCollectable* Data() const { return data ? &*data : nullptr; }
    void Destroy() override;

private:
    std::optional<SaveCollectable> data;
};

} // namespace brindlemoor
