// The one-shot sounds the board plays by name, and the sounds its rules give by event path.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace brindlemoor::BoardSounds {

inline constexpr std::string_view COINS = "event:/UI/Point-Coins/PointCoins";
inline constexpr std::string_view DUST = "event:/Bombs/Nuke Fairy Dusts";
inline constexpr std::string_view TREASURE = "event:/Objects/Treasure/Treasure";
inline constexpr std::string_view NUKE_EXPLOSION = "event:/Bombs/Nuke Explosions";
inline constexpr std::string_view PIPETTE = "event:/Magic Kapalka/Magic Kapalka";

/// Plays an event once, at a place when one is given; nothing without sound or for an empty path.
// TODO: the audio front end plays these by their names once it exists.
void PlayOneShot(std::string_view path, std::optional<glm::vec3> position = std::nullopt);

} // namespace brindlemoor::BoardSounds
