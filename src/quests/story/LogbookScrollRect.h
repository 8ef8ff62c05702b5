// The logbook's chat area: a vertical scroll view that keeps following its newest line until the player drags it
// away, and follows again once they let go in its lower half.
#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/ScrollView.h"

namespace brindlemoor {

class LogbookScrollRect : public engine::ScrollView {
public:
    /// A drag that ends at or below this normalised height follows the bottom again.
    static constexpr float FOLLOW_BELOW = 0.5f;

    static void Describe(engine::Description<LogbookScrollRect>& type);

    void OnBeginDrag(engine::PointerEvent& pointer) override;
    void OnEndDrag(engine::PointerEvent& pointer) override;
    /// Jumps to the bottom and follows it from now on.
    void MoveToBottom();
    /// Glides to the bottom, only while following it.
    void ScrollToBottom(float duration);

private:
    bool scrollToBottom = true;
    engine::Tween scrollTween;
};

} // namespace brindlemoor
