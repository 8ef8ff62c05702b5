/*
 * Holds one table of layer names for the whole program, where a name's index is its drawing place.
 * Replacing the table raises its version, which tells holders of a place to look it up again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine::SortingLayers {
namespace {

constexpr std::string_view DEFAULT = "Default";

struct Table {
    std::vector<std::string> names{"Background", "Default", "Foreground", "GUI"};
    std::set<std::string, std::less<>> reported;
    int version = 1;
};

Table& Layers() {
    static Table table;
    return table;
}

} // namespace

void Define(std::vector<std::string> backToFront) {
    // Place falls back on this name, so its recursion ends only because the table has it. Defining
    // A, B gives Default 0, A 1, B 2.
    if (std::find(backToFront.begin(), backToFront.end(), DEFAULT) == backToFront.end())
        backToFront.insert(backToFront.begin(), std::string(DEFAULT));
    Layers().names = std::move(backToFront);
    // A name still unknown in the new table is logged once more.
    Layers().reported.clear();
    ++Layers().version;
}

int Version() {
    return Layers().version;
}

const std::vector<std::string>& All() {
    return Layers().names;
}

bool Exists(std::string_view name) {
    const auto& names = Layers().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

int Place(std::string_view name) {
    const auto& names = Layers().names;
    // Of duplicate names, the one furthest back counts.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    auto& reported = Layers().reported;
    if (reported.find(name) == reported.end()) {
        reported.emplace(name);
        LogError("$Graphics# no sorting layer '{}'; drawn in {}", name, DEFAULT);
    }
    return Place(DEFAULT);
}

} // namespace engine::SortingLayers
