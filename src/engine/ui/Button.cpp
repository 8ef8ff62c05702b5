#include "engine/ui/Button.h"

#include <exception>

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

std::function<void(Button&)>& ClickHook() {
    static std::function<void(Button&)> hook;
    return hook;
}

} // namespace

void Button::Describe(Description<Button>& type) {
    type.Base<Selectable>();
    type.Field("onClick", &Button::onClick);
}
ENGINE_REGISTER(Button);

void Button::SetClickHook(std::function<void(Button&)> hook) {
    ClickHook() = std::move(hook);
}

void Button::OnPointerClick(PointerEvent&) {
    Click();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (const auto& hook = ClickHook()) {
        try {
            hook(*this);
        } catch (const std::exception& error) {
            LogError("Click hook of {} failed: {}", Name(), error.what());
        }
    }
    clicked.Raise();
    onClick.Invoke();
}

} // namespace engine
