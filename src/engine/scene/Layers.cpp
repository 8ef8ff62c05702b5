/*
 * Keeps one process-wide table of 32 layer names, filled with the built-in ones on first use, and
 * searches it in both directions.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/core/Parse.h"

namespace engine::Layers {
namespace {

constexpr int COUNT = 32;

std::array<std::string, COUNT>& Names() {
    static std::array<std::string, COUNT> names = [] {
        std::array<std::string, COUNT> made;
        made[DEFAULT] = "Default";
        made[GUI] = "GUI";
        made[TUTORIAL] = "Tutorial";
        made[TUTORIAL_UI] = "TutorialUI";
        made[SNAPSHOT] = "Snapshot";
        made[AMBIENT_OCCLUSION] = "AmbientOcclusion";
        return made;
    }();
    return names;
}

} // namespace

std::optional<int> Find(std::string_view nameOrNumber) {
    nameOrNumber = parse::Trim(nameOrNumber);
    const auto& names = Names();
    // Names are tried before numbers, so a layer defined as "7" wins over layer 7. Unnamed slots
    // are skipped, or empty text would match the first of them.
    for (int i = 0; i < COUNT; ++i)
        if (!names[i].empty() && names[i] == nameOrNumber) return i;
    if (const auto number = parse::Number<int>(nameOrNumber); number && *number >= 0 && *number < COUNT) return number;
    return std::nullopt;
}

// The view points into the table, so redefining that layer invalidates it.
std::string_view Name(int layer) {
    return layer >= 0 && layer < COUNT ? Names()[layer] : std::string_view();
}

void Define(std::string name, int layer) {
    if (layer >= 0 && layer < COUNT) Names()[layer] = std::move(name);
}

} // namespace engine::Layers
