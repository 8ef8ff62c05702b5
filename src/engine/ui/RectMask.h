// Clips a subtree to a rectangle.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class Description;

/// Something that limits where its subtree is seen and can be touched.
class ClipShape {
public:
    virtual ~ClipShape() = default;
    /// Whether the ray meets the visible part.
    virtual bool Passes(const glm::vec3& origin, const glm::vec3& direction) const = 0;
};

/// Shows and lets taps reach only what lies inside its node's rectangle: a scroll view's viewport, a tray. It is
/// cheap: drawing clips by rectangle, with no stencil.
class RectMask : public Component, public ClipShape {
public:
    static void Describe(Description<RectMask>& type);

    bool Passes(const glm::vec3& origin, const glm::vec3& direction) const override;
};

} // namespace engine
