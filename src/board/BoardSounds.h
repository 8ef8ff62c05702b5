// The board's sounds go through the game's audio front end: the named one-shots, and the sounds its rules give by
// event path. Without the front end (a board tested on its own) the board is silent.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "presentation/audio/AudioManager.h"

namespace brindlemoor::BoardSounds {

using Sound = AudioManager::SoundEventName;

/// Plays a named one-shot, at a place when one is given.
void PlayOneShot(Sound sound, std::optional<glm::vec3> position = std::nullopt);
/// Plays an event of the rules by its path; nothing for an empty path.
void PlaySoundByName(std::string_view path, std::optional<glm::vec3> position = std::nullopt);

} // namespace brindlemoor::BoardSounds
