/*
 * Keeps enabled listeners in one shared list, in the order they were enabled, and reads the
 * current one from its end.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
namespace {

std::vector<Ref<AudioListener>>& EnabledListeners() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}

} // namespace

void AudioListener::Describe(Description<AudioListener>&) {}
ENGINE_REGISTER(AudioListener);

AudioListener* AudioListener::Current() {
    auto& listeners = EnabledListeners();
    // Clears references to destroyed listeners first, so the last entry is a live one.
    std::erase_if(listeners, [](const auto& listener) { return !listener; });
    return listeners.empty() ? nullptr : listeners.back().Get();
}

void AudioListener::OnEnable() {
    EnabledListeners().push_back(Ref<AudioListener>(this));
}

void AudioListener::OnDisable() {
    // Removal works from any position: with A then B enabled, disabling B makes A current again,
    // while disabling A leaves B.
    std::erase_if(EnabledListeners(), [this](const auto& listener) { return !listener || listener.Get() == this; });
}

} // namespace engine
