/*
 * Reads the state text of a cell, which may be a JSON object, a bare number or an addition id.
 * Parse accepts the object form, and the getters try that record first and fall back to the raw
 * text. Nothing is cached: a getter parses again on each call, so a change to stateData takes
 * effect at once.
 */
#include "board/BoardData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Parse.h"
#include "levels/definition/GameData.h"

namespace brindlemoor {

std::optional<StateData> StateData::Parse(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    // With exceptions off, malformed text yields a discarded value. The text 5 is valid JSON but
    // no object, so it ends as nothing too.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    StateData data;
    try {
        if (const auto repeat = json.find("repeat"); repeat != json.end() && !repeat->is_null())
            data.repeat = repeat->get<std::int32_t>();
        if (const auto chance = json.find("chance"); chance != json.end() && !chance->is_null())
            data.chance = chance->get<float>();
        if (const auto additions = json.find("additions"); additions != json.end() && !additions->is_null())
            data.additions = additions->get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception&) {
        // One value of the wrong type drops the whole record, including keys already read.
        return std::nullopt;
    }
    return data;
}

std::int32_t BoardTileStateData::GetRepeat() const {
    if (const auto record = GetStateData()) return record->repeat;
    if (!stateData) return -1;
    return engine::parse::Number<std::int32_t>(*stateData).value_or(-1);
}

float BoardTileStateData::GetChance() const {
    if (const auto record = GetStateData()) return record->chance;
    if (!stateData) return 1;
    return engine::parse::Number<float>(*stateData).value_or(1.0f);
}

const TAddition* BoardTileStateData::GetAddition(const GameData& rules) const {
    if (const auto record = GetStateData(); record && record->additions && !record->additions->empty()) {
        const auto& ids = *record->additions;
        // The emptiness test above keeps this count from being a zero divisor. With three ids,
        // stateRepeats 4 picks index 1 and -1 picks index 2.
        const auto count = static_cast<std::int32_t>(ids.size());
        // A count that went below zero still picks an entry: the remainder is taken as non-negative.
        const std::int32_t index = ((stateRepeats % count) + count) % count;
        return rules.GetAddition(ids[static_cast<std::size_t>(index)]);
    }
    return stateData ? rules.GetAddition(*stateData) : nullptr;
}

std::string BoardTileStateData::ToString() const {
    return fmt::format("[BoardTileStateData stateId:{}, pipetteUsed:{}, data:{}]", stateId,
                       pipetteUsed ? "True" : "False", stateData.value_or(""));
}

} // namespace brindlemoor
