/*
 * Turns an inventory item and its slot type into readable text, such as the line Inventory logs
 * for each item passed to Add.
 */
#include "quests/book/InventoryItem.h"

#include <fmt/format.h>

#include "foundation/interpreter/DateTime.h"

namespace brindlemoor {

std::string_view TypeName(InventoryItem::Type type) {
    static constexpr std::string_view NAMES[] = {"UNKNOWN", "HAT", "SHOES", "BACKPACK", "CLOTHES", "PROPS", "FACE"};
    // A negative number becomes a huge unsigned one, so a single check covers both ends: 6 gives
    // FACE, 7 and -1 give UNKNOWN.
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(NAMES) ? NAMES[index] : "UNKNOWN";
}

std::string InventoryItem::ToString() const {
    const auto time = std::clamp<engine::Ticks>(lastTimeAdded, 0, Calcwright::Interpreter::DateTime::MAX_TICKS);
    return fmt::format("[InventoryItem type:{}, id:{}, amount:{}, timeAdded:{} viewed:{}]", TypeName(type), id, amount,
                       Calcwright::Interpreter::DateTime(time).ToString(), viewed ? "True" : "False");
}

} // namespace brindlemoor
