// Everything a flying reward can land on: the rectangle it flies to, and the feedback when it lands.
#pragma once

namespace engine {
class RectTransform;
}

namespace brindlemoor {

class IBlinkable {
public:
    virtual ~IBlinkable() = default;
    virtual engine::RectTransform* BlinkTarget() = 0;
    virtual void Blink() = 0;
};

} // namespace brindlemoor
