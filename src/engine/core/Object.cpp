/*
 * Gives an object a slot in one shared table and uses the slot with its current generation as the
 * object's id. Ending the object empties the slot and raises the generation, so an old id finds
 * nothing even after another object has taken the slot.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/RoutineRunner.h"

namespace engine {
namespace {

// A generation that no live object ever has: content loading marks references that still wait for their path.
constexpr std::uint32_t LAST_GENERATION = 0xFFFF'FFFEu;

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Table& ObjectTable() {
    static Table table;
    return table;
}

} // namespace

Object::Object() {
    auto& table = ObjectTable();
    std::uint32_t slot;
    if (!table.free.empty()) {
        slot = table.free.back();
        table.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[slot].object = this;
    id = {slot, table.slots[slot].generation};
    ++table.live;
}

Object::~Object() {
    if (!destroyed) MarkDestroyed();
}

Object* Object::Find(ObjectId id) {
    const auto& slots = ObjectTable().slots;
    if (id.slot >= slots.size()) return nullptr;
    const Slot& slot = slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
    return ObjectTable().live;
}

void Object::MarkDestroyed() {
    if (destroyed) return;
    destroyed = true;
    auto& table = ObjectTable();
    Slot& slot = table.slots[id.slot];
    slot.object = nullptr;
    // An id {5, 1} stops matching once slot 5 moves to generation 2. The wrap goes to 1 because 0
    // marks an unset id.
    slot.generation = slot.generation >= LAST_GENERATION ? 1 : slot.generation + 1;
    table.free.push_back(id.slot);
    --table.live;
    // The slot is already empty here, so code that runs while the routines end finds no owner
    // under this id.
    if (routineCount != 0) RoutineRunner::Get().StopOwner(id);
}

} // namespace engine
