// "Loading" with dots that come one by one: no dot, one, two, three, and again.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class CanvasGroup;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class Localize;

/// The label's text holds one placeholder, {0}, where the dots go.
class LoadingDotsText : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr float DOT_SECONDS = 0.3f;
    static constexpr float FADE_DELAY_SECONDS = 0.3f;
    static constexpr float FADE_SECONDS = 0.5f;

    static void Describe(engine::Description<LoadingDotsText>& type);

    engine::Routine FadeIn();
    engine::Routine FadeOut();

    int Count() const { return count; }

protected:
    void OnStart() override;
    void Update() override;

private:
    void ShowDots();
    void SetAlpha(float alpha);

    engine::Ref<Localize> textMesh;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::array<std::string_view, 4> dots{"", ".", "..", "..."};
    int count = 0;
    float dotSpeed = DOT_SECONDS;
    bool update = false;
    float timer = 0;
};

} // namespace brindlemoor
