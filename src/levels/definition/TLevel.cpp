/*
 * Converts a level's older data to the current form and derives answers from its lists. Upgrade
 * moves random placements out of states and turns tutorial items into tutorialNodes, while the
 * other methods only read. FreeTileCount and ShowsReceipe look at those two lists, so their
 * answers can change once Upgrade has run.
 */
#include "levels/definition/TLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace brindlemoor {
namespace {

// The old random placement: a state entry whose x is this.
constexpr int RANDOM_PLACEMENT_X = -1;

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Toward zero, held to the range of an int; not a number gives 0.
int Truncate(float value) {
    if (std::isnan(value)) return 0;
    // 2147483648 is exact as a float, while the largest int would round up to it. The bounds are
    // tested first because casting a value out of range is undefined; -2.7 becomes -2.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

ContentNode ToContentNode(const TutorialGameComponent& item) {
    ContentNode node;
    node.type = item.type;
    node.delay = item.data.delay;
    node.value = item.data.value;
    node.textId = item.data.textId;
    for (const glm::vec2 point : item.data.pos) node.pos.push_back({Truncate(point.x), Truncate(point.y)});
    return node;
}

} // namespace

std::string Vermin::ToString() const {
    return fmt::format("[Vermin delayMoves: {}, warningMoves: {}, chains: {}]", delayMoves, warningMoves,
                       fmt::join(chains, ","));
}

bool TLevel::Upgrade() {
    bool upgraded = false;

    // Must run before the erase below, which removes the entries copied here. Walking backwards
    // reverses them: random entries A, B arrive as B, A. Only id and amount are kept.
    for (auto entry = states.rbegin(); entry != states.rend(); ++entry) {
        if (entry->x == RANDOM_PLACEMENT_X) randomStates.push_back({entry->id, entry->amount});
    }
    upgraded |= std::erase_if(states, [](const TileState& entry) { return entry.x == RANDOM_PLACEMENT_X; }) > 0;

    if (!tutorial.empty() && tutorialNodes.empty()) {
        std::map<std::string, std::size_t, std::less<>> nodeOfFilter;
        for (const TutorialGameComponent& item : tutorial) {
            // The size passed here is the index the next node will get. Filters a, b, a give node
            // 0 the first and third items and node 1 the second.
            auto [found, added] = nodeOfFilter.try_emplace(item.filter, tutorialNodes.size());
            if (added) tutorialNodes.emplace_back().filter = item.filter;
            auto& contents = tutorialNodes[found->second].content.contents;
            if (!contents) contents.emplace();
            contents->push_back(ToContentNode(item));
        }
        upgraded = true;
    }
    tutorial.clear();

    return upgraded;
}

int TLevel::FreeTileCount() const {
    // Summed in 64 bits and clamped at the end, so large values cannot overflow. A 9 by 9 board
    // with amounts 5 and 2 gives 74; amounts beyond the area give a negative count.
    std::int64_t count = std::int64_t{boardSize.x} * boardSize.y;
    for (const TileState& entry : states) count -= entry.amount;
    return ClampToInt(count);
}

bool TLevel::ShowsReceipe() const {
    return std::ranges::any_of(tutorialNodes, [](const TutorialNode& node) {
        return node.content.contents && std::ranges::any_of(*node.content.contents, [](const ContentNode& item) {
                   return item.type == ContentNode::Type::RECEIPE;
               });
    });
}

std::string TLevel::ToString() const {
    std::vector<std::string> verminTexts;
    for (const Vermin& vermin : vermins) verminTexts.push_back(vermin.ToString());
    return fmt::format(
        "[TLevel\n\tid: {}\n\ttitle: {}\n\tadditions: {}\n\tfree tiles: {}\n\trevision: {}\n\tvermins: [{}]\n\t"
        "tutorial steps: {}\n\tworld: {}]",
        id, title, additions.size(), FreeTileCount(), revision, fmt::join(verminTexts, ","), tutorialNodes.size(),
        world);
}

} // namespace brindlemoor
