/*
 * Reads a piece template's cells and decides whether the template applies now. ResolveFilter turns
 * a range into filter text if needed, parses that text on first use and evaluates the kept parse
 * on each later call.
 */
#include "levels/definition/AdditionMatrix.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/Engine.h"

namespace brindlemoor {

namespace interpreter = Calcwright::Interpreter;

int AdditionMatrix::GetTileCount() const {
    return static_cast<int>(std::count_if(additions.begin(), additions.end(), [](auto& id) { return !id.empty(); }));
}

// The shared static string gives the returned reference something lasting to point at when the
// index is negative or past the end.
const std::string& AdditionMatrix::GetTile(int index) const {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(additions.size()) ? additions[index] : none;
}

bool AdditionMatrix::ResolveFilter(const interpreter::Engine& interpreterEngine) {
    if (filter.empty()) {
        // One negative bound is enough to make the template always apply.
        if (start < 0 || end < 0) return true;
        // A range of 3 to 7 becomes "SPAWNS_BETWEEN( 3, 7 )". The text is then no longer empty, so
        // later changes to start or end have no effect.
        filter = fmt::format("SPAWNS_BETWEEN( {}, {} )", start, end);
    }
    if (filterBroken) return false;
    if (!filterParsed) {
        try {
            filterParsed = interpreterEngine.Parse(filter);
        } catch (const interpreter::Error& error) {
            filterBroken = true;
            engine::LogWarning("#GameModel# The piece filter \"{}\" does not parse, so its piece is never dealt: {}",
                               filter, error.what());
            return false;
        }
    }
    try {
        return filterParsed->Execute<interpreter::Boolean>()->Value();
    } catch (const interpreter::Error& error) {
        // Unlike a parse failure, this sets no flag: the filter is evaluated again next time and
        // may then succeed.
        engine::LogWarning("#GameModel# The piece filter \"{}\" failed, so its piece is not dealt: {}", filter,
                           error.what());
        return false;
    }
}

std::string AdditionMatrix::ToString() const {
    return fmt::format("[AdditionMatrix start: {} end: {} rotation: {} additions: {} \nfilter:D {}]", start, end,
                       randomRotation ? "True" : "False", fmt::join(additions, ","), filter);
}

} // namespace brindlemoor
