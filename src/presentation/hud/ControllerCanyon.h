// The canyon's controller while the world map has none of its own: it starts the world's tick, shows the header
// and offers the back key to the dialogs.
#pragma once

#include "engine/core/Ref.h"
#include "levels/play/ControllerLocal.h"

namespace engine {
class AudioBankLoader;
class AudioEmitter;
} // namespace engine

namespace brindlemoor {

class ControllerCanyon : public ControllerLocal {
public:
    static void Describe(engine::Description<ControllerCanyon>& type);

    void Init() override;
    void Destroy() override;

    /// The back key: the dialogs first; a key no dialog takes is left alone here.
    void OnBackPress();

private:
    engine::Ref<engine::AudioEmitter> music;
    engine::Ref<engine::AudioEmitter> ambience;
    engine::Ref<engine::AudioEmitter> snapshot;
    engine::Ref<engine::AudioBankLoader> banks;
    bool following = false;
};

} // namespace brindlemoor
