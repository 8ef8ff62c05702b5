#include "board/BoardSounds.h"

#include "engine/audio/AudioSystem.h"

namespace brindlemoor::BoardSounds {

void PlayOneShot(std::string_view path, std::optional<glm::vec3> position) {
    if (path.empty() || !engine::AudioSystem::Exists()) return;
    engine::AudioSystem::Get().PlayOneShot(path, position);
}

} // namespace brindlemoor::BoardSounds
