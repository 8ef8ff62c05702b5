/*
 * Plays one event through a single instance handle that Play replaces and Stop, SetParameter and
 * the lifecycle hooks act on. The parameter list outlasts each instance, and Play copies it into
 * the next one.
 */
#include "engine/audio/AudioEmitter.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Node.h"

namespace engine {

void AudioParameter::Describe(Description<AudioParameter>& type) {
    type.Field("name", &AudioParameter::name);
    type.Field("value", &AudioParameter::value);
}

void AudioEmitter::Describe(Description<AudioEmitter>& type) {
    type.Field("event", &AudioEmitter::event);
    type.Field("playOnEnable", &AudioEmitter::playOnEnable);
    type.Field("stopOnDisable", &AudioEmitter::stopOnDisable);
    type.Field("fadeOut", &AudioEmitter::fadeOut);
    type.Field("parameters", &AudioEmitter::parameters);
    type.Operation("Play", &AudioEmitter::Play);
    type.Operation("Stop", &AudioEmitter::Stop);
}
ENGINE_REGISTER(AudioEmitter);

void AudioEmitter::Play() {
    if (!AudioSystem::Exists() || event.empty()) return;
    instance.Release();
    instance = AudioSystem::Get().CreateInstance(event);
    // A failed creation leaves the emitter holding an invalid handle, the previous one having
    // already been released.
    if (!instance.IsValid()) return;
    // Parameters and the followed node are set before Start, so the sound begins with them in
    // place.
    for (const auto& parameter : parameters) instance.SetParameter(parameter.name, parameter.value);
    instance.Follow(GetNode());
    instance.Start();
}

void AudioEmitter::Stop() {
    instance.Stop(fadeOut);
}

void AudioEmitter::SetParameter(std::string_view name, float value) {
    auto found = std::ranges::find(parameters, name, &AudioParameter::name);
    if (found == parameters.end())
        parameters.push_back({std::string(name), value});
    else
        found->value = value;
    // The list was updated first, so a value set while silent still reaches the next Play.
    instance.SetParameter(name, value);
}

void AudioEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void AudioEmitter::OnDisable() {
    if (stopOnDisable) Stop();
}

void AudioEmitter::OnDestroy() {
    // Dropping the handle here also covers a sound that OnDisable left running.
    instance = {};
}

} // namespace engine
