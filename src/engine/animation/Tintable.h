// Anything with a tint that fades and colour tweens can drive.
#pragma once

#include "engine/core/Color.h"

namespace engine {

/// A colour that tweens and clips may drive: images, labels, sprite renderers and interface groups. A group
/// that has only an alpha keeps it in the colour's alpha and reports white for the rest.
class Tintable {
public:
    virtual ~Tintable() = default;

    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

} // namespace engine
