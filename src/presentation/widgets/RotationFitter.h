// Sizes a rectangle that is turned by 90 degrees so that, turned, it fills its parent: its sides are the parent's
// swapped.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

class RotationFitter : public engine::Component, public engine::RectSizeHandler {
public:
    static void Describe(engine::Description<RotationFitter>& type);

    void OnRectSizeChanged() override;
    /// Anchors the rectangle about its parent's centre, the parent's height wide and its width high.
    void Fit();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::RectTransform> rectTransform;
    bool fitting = false;
};

} // namespace brindlemoor
