/*
 * Passes the board's sounds to the audio manager, with a position when there is one, and does
 * nothing when no controller exists.
 */
#include "board/BoardSounds.h"

#include "app/Controller.h"

namespace brindlemoor::BoardSounds {
namespace {

// Instance is tested first, so the audio manager is not asked for without a controller.
AudioManager* FrontEnd() {
    return Controller::Instance() ? Controller::AudioManager() : nullptr;
}

} // namespace

void PlayOneShot(Sound sound, std::optional<glm::vec3> position) {
    AudioManager* audio = FrontEnd();
    if (!audio) return;
    if (position)
        audio->PlayOneShot(sound, *position);
    else
        audio->PlayOneShot(sound);
}

void PlaySoundByName(std::string_view path, std::optional<glm::vec3> position) {
    AudioManager* audio = FrontEnd();
    if (path.empty() || !audio) return;
    if (position)
        audio->PlaySoundByName(path, *position);
    else
        audio->PlaySoundByName(path);
}

} // namespace brindlemoor::BoardSounds
