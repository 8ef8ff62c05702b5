// Fades a subtree and switches its input as one.
#pragma once

#include "engine/animation/Tintable.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class Description;

/// Multiplies the alpha of everything below it; `interactable` off disables its controls (they keep blocking
/// taps), `blocksRaycasts` off lets taps fall through its subtree to whatever lies beneath. Groups nest: each of
/// them applies, up to one that ignores its parent groups. Tweens fade it through its tint's alpha.
class CanvasGroup : public Component, public Tintable {
public:
    static void Describe(Description<CanvasGroup>& type);

    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    Color GetColor() const override { return {1, 1, 1, alpha}; }
    void SetColor(Color color) override { SetAlpha(color.a); }

    /// Whether the groups over a node let its controls work.
    static bool AllowsInteraction(const Node& node);

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
