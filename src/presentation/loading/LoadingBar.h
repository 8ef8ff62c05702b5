// The splash's progress bar, with a loading tip above it.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class Label;
class RectTransform;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

/// The filling's upper anchor is the progress, from 0 to 1.
class LoadingBar : public Harrowfen::Utils::BaseBehaviour {
public:
    static void Describe(engine::Description<LoadingBar>& type);

    /// Shows the tip, in the direction of its language, and starts the bar empty.
    void Init(std::string_view tip, bool rightToLeft = false);
    void SetValue(float value);
    /// Moves from where the bar is now to the value, at an even pace.
    void AnimateProgress(float value);
    void Destroy();

    float Value() const;

private:
    engine::Ref<engine::RectTransform> barRect;
    engine::Ref<engine::Label> tips;
    float animationTime = 0.2f;
};

} // namespace brindlemoor
