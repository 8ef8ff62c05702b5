#include "engine/audio/AudioBankLoader.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioBankLoader::Describe(Description<AudioBankLoader>& type) {
    type.Field("banks", &AudioBankLoader::banks);
    type.Field("immediate", &AudioBankLoader::immediate);
    type.Operation("Load", &AudioBankLoader::Load);
}
ENGINE_REGISTER(AudioBankLoader);

void AudioBankLoader::Load() {
    if (!AudioSystem::Exists()) return;
    for (const auto& bank : banks)
        AudioSystem::Get().LoadBank(bank, immediate ? BankLoad::IMMEDIATE : BankLoad::OVER_FRAMES);
}

} // namespace engine
