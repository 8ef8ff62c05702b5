// The loader between the world and a level: note sheets fly in and cover the screen, "Loading" with its dots on top.
#pragma once

#include "engine/core/Ref.h"
#include "presentation/loading/LoadingBase.h"

namespace engine {
class ClipPlayer;
}

namespace brindlemoor {

class LoadingDotsText;

class LoadingPostits : public LoadingBase {
public:
    static constexpr std::string_view ANIM_START = "LoadingLoad";
    static constexpr std::string_view ANIM_END = "LoadingEnd";

    static void Describe(engine::Description<LoadingPostits>& type);

    void StartLoading(bool instant) override;
    void EndLoading(bool instant) override;

private:
    engine::Ref<engine::ClipPlayer> animation;
    engine::Ref<LoadingDotsText> textLoading;
};

} // namespace brindlemoor
