// The plainest loader: the screen fades to a colour and back.
#pragma once

#include "engine/core/Ref.h"
#include "presentation/loading/LoadingBase.h"

namespace engine {
class Image;
}

namespace brindlemoor {

class LoadingFade : public LoadingBase {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    static void Describe(engine::Description<LoadingFade>& type);

    LoadingBase* Init() override;
    void StartLoading(bool instant) override;
    void EndLoading(bool instant) override;
    void Destroy() override;

private:
    engine::Ref<engine::Image> fade;
    float fadeTime = FADE_SECONDS;
};

} // namespace brindlemoor
