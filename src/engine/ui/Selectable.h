// The base of controls: whether they take input, and how they answer a touch.
#pragma once

#include <memory>

#include "engine/animation/Tween.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

template <typename T>
class Description;
struct Sprite;

enum class SelectableState { NORMAL, PRESSED, DISABLED };

/// A control squashes while a finger holds it and springs back when it lets go, may swap its picture while
/// pressed (moving a label with the picture's face), and looks greyed while it cannot be used: when switched off
/// itself, or by a group above it.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static constexpr float PRESSED_SCALE = 0.92f;
    static constexpr float SQUASH_SECONDS = 0.08f;
    static constexpr float RELEASE_SECONDS = 0.3f;
    static constexpr Color DISABLED_TINT{0.62f, 0.62f, 0.62f, 1};

    static void Describe(Description<Selectable>& type);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Interactable itself and allowed by every group above it.
    bool IsInteractable() const;
    SelectableState State() const;

    /// The picture that shows the state; null for none.
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }

    void OnPointerDown(PointerEvent& pointer) override;
    void OnPointerUp(PointerEvent& pointer) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Shows a new state; `instant` skips the motion.
    virtual void ApplyState(SelectableState state, bool instant);

private:
    bool interactable = true;
    bool squash = true;
    Ref<Graphic> targetGraphic;
    std::shared_ptr<Sprite> pressedSprite;
    // Moves with the face of a pressed picture: a label that sinks with the button.
    Ref<RectTransform> pressedShiftTarget;
    glm::vec2 pressedShift{0};

    bool pressed = false;
    bool shifted = false;
    int pressingPointer = -1;
    SelectableState shown = SelectableState::NORMAL;
    glm::vec3 restScale{1};
    Color restColor = Color::White();
    bool tinted = false;
    Tween squashTween;
};

} // namespace engine
