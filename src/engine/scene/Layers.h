// Layer names for content: `<Node layer="GUI">`. Cameras match layers by number (0..31).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::Layers {

constexpr int DEFAULT = 0;
constexpr int GUI = 5;
constexpr int TUTORIAL = 8;
constexpr int TUTORIAL_UI = 9;
/// What the snapshot camera photographs, and nothing else sees.
constexpr int SNAPSHOT = 10;
/// Soft shadows and the like, which snapshots leave out.
constexpr int AMBIENT_OCCLUSION = 11;

/// A layer by its name ("Default", "GUI", "Tutorial", "TutorialUI", "Snapshot",
/// "AmbientOcclusion", or one defined since) or its number.
std::optional<int> Find(std::string_view nameOrNumber);
/// The name of a layer, or empty.
std::string_view Name(int layer);
/// Gives a layer a name (a later name for the same number replaces the earlier).
void Define(std::string name, int layer);

} // namespace engine::Layers
