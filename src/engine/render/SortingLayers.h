// Named sorting layers, drawn back to front in the order they are defined.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::SortingLayers {

/// The layers in drawing order. "Default" is always among them; by default the order is Background, Default,
/// Foreground, GUI.
void Define(std::vector<std::string> backToFront);
const std::vector<std::string>& All();

/// The place of a layer in the drawing order; an unknown name is logged once and takes Default's place.
int Place(std::string_view name);
bool Exists(std::string_view name);
/// Grows with every `Define`, so that a renderer may keep its layer's place until the table changes.
int Version();

} // namespace engine::SortingLayers
