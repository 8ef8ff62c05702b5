// A bar that fills from the left: loading, progress towards a goal.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <typename T>
class Description;

/// Stretches its `fill` (a sliced picture inside the bar's trough) over the part `value` of the trough, never
/// narrower than `minWidth` so that its rounded ends keep their shape; at 0 the fill is hidden.
class ProgressBar : public Component, public RectSizeHandler {
public:
    static void Describe(Description<ProgressBar>& type);

    float Value() const { return value; }
    void SetValue(float value);

    void OnRectSizeChanged() override { Place(); }

protected:
    void OnEnable() override { Place(); }

private:
    void Place();

    Ref<RectTransform> fill;
    float value = 0;
    float minWidth = 30;
};

} // namespace engine
