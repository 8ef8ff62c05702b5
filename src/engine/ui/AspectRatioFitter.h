// Keeps a rectangle at one shape.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

template <typename T>
class Description;

enum class AspectMode {
    NONE,
    WIDTH_CONTROLS_HEIGHT,
    HEIGHT_CONTROLS_WIDTH,
    FIT_IN_PARENT,   // as large as fits inside the parent
    ENVELOPE_PARENT, // as small as covers the parent
};

/// Width over height stays `ratio`: one side follows the other, or the rectangle fits inside or around its
/// parent, centred.
class AspectRatioFitter : public Component, public LayoutController, public RectSizeHandler {
public:
    static void Describe(Description<AspectRatioFitter>& type);

    AspectMode Mode() const { return mode; }
    void SetMode(AspectMode value) { layout::Set(GetNode(), mode, value); }
    float Ratio() const { return ratio; }
    void SetRatio(float value);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool ControlsSelf() const override { return true; }
    void OnRectSizeChanged() override;

protected:
    void OnEnable() override;

private:
    float ratio = 1;
    AspectMode mode = AspectMode::NONE;
};

} // namespace engine
