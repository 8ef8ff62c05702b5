/*
 * Keeps a vertical scroll view at its bottom through one flag: a drag clears it, the release sets
 * it again by position, and gliding starts only while it is set.
 */
#include "quests/story/LogbookScrollRect.h"

#include "engine/core/Description.h"
#include "quests/quests/QuestManager.h"

namespace brindlemoor {

void LogbookScrollRect::Describe(engine::Description<LogbookScrollRect>& type) {
    type.Base<engine::ScrollView>();
    type.Field("scrollToBottom", &LogbookScrollRect::scrollToBottom);
    type.Operation("MoveToBottom", &LogbookScrollRect::MoveToBottom);
    type.Operation("ScrollToBottom", &LogbookScrollRect::ScrollToBottom);
}
ENGINE_REGISTER(LogbookScrollRect);

void LogbookScrollRect::OnBeginDrag(engine::PointerEvent& pointer) {
    ScrollView::OnBeginDrag(pointer);
    scrollToBottom = false;
    scrollTween.Kill();
}

void LogbookScrollRect::OnEndDrag(engine::PointerEvent& pointer) {
    ScrollView::OnEndDrag(pointer);
    // Height 0 is the bottom, so a release at 0.5 follows again and one at 0.51 does not.
    scrollToBottom = NormalizedPosition(1) <= FOLLOW_BELOW;
}

void LogbookScrollRect::MoveToBottom() {
    scrollTween.Kill();
    scrollToBottom = true;
    StopMovement();
    SetNormalizedPosition(0, 1);
}

void LogbookScrollRect::ScrollToBottom(float duration) {
    if (!scrollToBottom) return;
    // The former glide ends first so that two never write the position together; OUT_BACK carries
    // it slightly past 0 before it settles.
    scrollTween.Kill();
    scrollTween = engine::Tween::To(
                      *this, [this] { return NormalizedPosition(1); },
                      [this](float value) { SetNormalizedPosition(value, 1); }, 0.0f, duration)
                      .Ease(engine::Ease::OUT_BACK)
                      .Id(QuestManager::ViewTweens());
}

} // namespace brindlemoor
