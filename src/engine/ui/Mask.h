// Clips a subtree to the shape of a graphic.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectMask.h"

namespace engine {

template <typename T>
class Description;

/// Shows its subtree only where its node's graphic (an image's sprite, with its transparency) is drawn, through
/// the stencil; taps reach the subtree inside the graphic's rectangle. The graphic itself is drawn only with
/// `showGraphic`.
class Mask : public Component, public ClipShape {
public:
    static void Describe(Description<Mask>& type);

    bool ShowGraphic() const { return showGraphic; }
    void SetShowGraphic(bool value) { showGraphic = value; }

    bool Passes(const glm::vec3& origin, const glm::vec3& direction) const override;

private:
    bool showGraphic = true;
};

} // namespace engine
