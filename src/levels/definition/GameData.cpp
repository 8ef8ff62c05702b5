/*
 * Answers look-ups over the rules by walking the vectors of GameData in order, so of two entries
 * with the same id the earlier one wins. The pointers returned point into those vectors: they hold
 * only while the GameData lives and the vector is left unchanged. FindById does the search for the
 * look-ups by plain id, and its callers decide whether a miss is worth a warning.
 */
#include "levels/definition/GameData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace brindlemoor {
namespace {

constexpr std::array<std::pair<TTrigger::Type, std::string_view>, 2> TRIGGER_TYPE_NAMES{{
    {TTrigger::Type::MOVES, "MOVES"},
    {TTrigger::Type::COLLECTED, "COLLECTED"},
}};

template <typename T>
const T* FindById(const std::vector<T>& items, std::string_view id) {
    for (const T& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

} // namespace

std::string TTrigger::ToString() const {
    std::string_view typeName;
    // A type missing from the table leaves typeName empty; the text then has nothing after
    // "type:".
    for (const auto& [value, name] : TRIGGER_TYPE_NAMES)
        if (value == type) typeName = name;
    return fmt::format("[TTrigger type:{} id:{} amount:{}]", typeName, id, amount);
}

const TAddition* GameData::GetAddition(std::string_view additionId) const {
    return additionId.empty() ? nullptr : FindById(additions, additionId);
}

const TTreasure* GameData::GetTreasure(std::string_view treasureId) const {
    const TTreasure* treasure = FindById(treasures, treasureId);
    if (!treasure) engine::LogWarning("Cannot find treaseure: {}", treasureId);
    return treasure;
}

const TGoal* GameData::GetGoal(std::string_view goalId) const {
    return FindById(goals, goalId);
}

const TState* GameData::GetState(std::string_view stateId) const {
    const TState* state = FindById(states, stateId);
    if (!state) engine::LogWarning("Cannot find state: '{}'", stateId);
    return state;
}

const TState* GameData::GetRootChain(std::string_view chainId) const {
    // Tested before the scan, so an empty id ends without the warning below and cannot match a
    // root whose own chainId is empty.
    if (chainId.empty()) return nullptr;
    for (const TState& state : states)
        if (state.isChainRoot && state.chainId == chainId) return &state;
    engine::LogWarning("Cannot find root chain: '{}'", chainId);
    return nullptr;
}

const TTransition* GameData::GetTransitionTo(const TState* state) const {
    if (!state) return nullptr;
    for (const TState& candidate : states)
        if (const TTransition* transition = candidate.GetTransitionTo(state)) return transition;
    return nullptr;
}

} // namespace brindlemoor
