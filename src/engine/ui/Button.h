// A control that does something when tapped.
#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// Calls its `onClick` binding (the calls that content names, "DialogLives.OnBuyClick") and raises `clicked`
/// when a press and release land on it without a drag, while it is interactable. A handler that fails is logged
/// and the others still run.
class Button : public Selectable, public PointerClickHandler {
public:
    static void Describe(Description<Button>& type);

    Binding& OnClick() { return onClick; }
    Event<> clicked;

    void OnPointerClick(PointerEvent& pointer) override;
    /// Acts as a click would, if the button is interactable.
    void Click();

private:
    Binding onClick;
};

} // namespace engine
