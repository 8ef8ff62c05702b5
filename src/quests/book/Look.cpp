/*
 * Reads, merges and prints outfits, with one table pairing each slot's JSON name with its field.
 * ParseJSON and OverrideWith both walk that table, so a slot added to it is read and merged at
 * once, while GetDefault and ToString name the fields themselves and need their own change.
 */
#include "quests/book/Look.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace brindlemoor {
namespace {

struct Slot {
    std::string_view name;
    std::string Look::* field;
};

// Named as the JSON members are.
constexpr Slot SLOTS[] = {{"hatId", &Look::hatId},     {"faceId", &Look::faceId},
                          {"shoesId", &Look::shoesId}, {"clothesId", &Look::clothesId},
                          {"propId", &Look::propId},   {"backpackId", &Look::backpackId}};

} // namespace

Look Look::GetDefault() {
    return Look{.id = "default",
                .hatId = std::string(NONE),
                .faceId = std::string(NONE),
                .shoesId = "shoes",
                .clothesId = "casual",
                .propId = std::string(NONE),
                .backpackId = std::string(NONE)};
}

Look Look::ParseJSON(std::string_view data) {
    Look look;
    // With exceptions turned off, broken text gives a discarded value, which is no object and so
    // ends at the check below.
    const auto json = nlohmann::json::parse(data, nullptr, false);
    if (!json.is_object()) return look;
    // A member that is not text is left out, as a missing one is.
    const auto read = [&json](std::string_view name, std::string& field) {
        const auto member = json.find(name);
        if (member != json.end() && member->is_string()) field = member->get<std::string>();
    };
    read("id", look.id);
    for (const auto& slot : SLOTS) read(slot.name, look.*slot.field);
    return look;
}

Look& Look::OverrideWith(const Look& other) {
    for (const auto& slot : SLOTS) {
        // Empty is skipped but "none" is not: merging a hatId of "none" over "cap" takes the hat
        // off, while an empty one keeps "cap".
        if (!(other.*slot.field).empty()) this->*slot.field = other.*slot.field;
    }
    return *this;
}

std::string Look::ToString() const {
    return fmt::format("[Look id:{} clothesId:{} hatId:{} shoesId:{} backpackId:{} faceId:{} propId:{}]", id, clothesId,
                       hatId, shoesId, backpackId, faceId, propId);
}

} // namespace brindlemoor
