// Everything a flying reward can land on: a header counter, a level goal.
#pragma once

namespace engine {
class RectTransform;
}

namespace brindlemoor {

class IBlinkable {
public:
    virtual ~IBlinkable() = default;

    /// The feedback of a landing.
    virtual void Blink() = 0;
    /// Where rewards are aimed; none when there is nothing to aim at.
    virtual engine::RectTransform* BlinkTarget() = 0;
};

} // namespace brindlemoor
