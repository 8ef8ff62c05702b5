// Sizes a rectangle to what its content asks for.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

template <typename T>
class Description;

enum class FitMode { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };

/// Gives its own rectangle the minimum or preferred size of its node (a label's text, a group's children) along
/// each axis that it fits, keeping the anchors.
class ContentSizeFitter : public Component, public LayoutController, public RectSizeHandler {
public:
    static void Describe(Description<ContentSizeFitter>& type);

    FitMode HorizontalFit() const { return horizontal; }
    void SetHorizontalFit(FitMode value) { layout::Set(GetNode(), horizontal, value); }
    FitMode VerticalFit() const { return vertical; }
    void SetVerticalFit(FitMode value) { layout::Set(GetNode(), vertical, value); }

    void SetLayoutHorizontal() override { Fit(RectAxis::HORIZONTAL); }
    void SetLayoutVertical() override { Fit(RectAxis::VERTICAL); }
    bool ControlsSelf() const override { return true; }
    void OnRectSizeChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(RectAxis axis);

    FitMode horizontal = FitMode::UNCONSTRAINED;
    FitMode vertical = FitMode::UNCONSTRAINED;
};

} // namespace engine
