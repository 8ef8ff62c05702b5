/*
 * Passes a list of bank names to the audio system, and only when Load is called, as no enable hook
 * is overridden.
 */
#include "engine/audio/AudioBankLoader.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioBankLoader::Describe(Description<AudioBankLoader>& type) {
    type.Field("banks", &AudioBankLoader::banks);
    type.Field("immediate", &AudioBankLoader::immediate);
    type.Operation("Load", &AudioBankLoader::Load);
}
ENGINE_REGISTER(AudioBankLoader);

void AudioBankLoader::Load() {
    // Without an audio system the request is dropped, not queued, so Load must be called again
    // later.
    if (!AudioSystem::Exists()) return;
    for (const auto& bank : banks)
        AudioSystem::Get().LoadBank(bank, immediate ? BankLoad::IMMEDIATE : BankLoad::OVER_FRAMES);
}

void AudioBankLoader::AddBank(std::string name) {
    if (std::find(banks.begin(), banks.end(), name) == banks.end()) banks.push_back(std::move(name));
}

} // namespace engine
