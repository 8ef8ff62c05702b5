/*
 * Keeps a clamped count and shows it twice: as text at once, and as the bar's right-hand anchor,
 * which jumps or glides to the new share. One tween handle is shared by all the methods, so a new
 * value, disabling or destruction each stop the glide in progress.
 */
#include "quests/book/BookTaskProgress.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "quests/quests/QuestManager.h"

namespace brindlemoor {

void BookTaskProgress::Describe(engine::Description<BookTaskProgress>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("textFormat", &BookTaskProgress::textFormat);
    type.Field("text", &BookTaskProgress::text);
    type.Field("bar", &BookTaskProgress::bar);
}
ENGINE_REGISTER(BookTaskProgress);

float BookTaskProgress::Fill() const {
    // Also keeps the division below from meeting a zero maximum.
    if (valueMax <= 0) return 0;
    return std::clamp(static_cast<float>(value) / static_cast<float>(valueMax), 0.0f, 1.0f);
}

void BookTaskProgress::SetProgress(int newValue, int newMax, float animationTime, float delay) {
    valueMax = newMax;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // doesn't allow. For example, 7 of 5 is stored as 5.
    value = std::clamp(newValue, 0, std::max(valueMax, 0));
    if (engine::Label* label = text.Get())
        label->SetText(engine::FormatComposite(textFormat, value, valueMax).value_or(""));
    // Stopped even when the new value is set at once, or the old glide would go on moving the
    // anchor away from it.
    barTween.Kill();
    engine::RectTransform* rect = bar.Get();
    if (!rect) return;
    // Fill reads the fields stored above: 3 of 5 gives an anchor of (0.6, 1).
    const glm::vec2 target{Fill(), 1};
    if (animationTime <= 0) {
        rect->SetAnchorMax(target);
        return;
    }
    barTween = engine::Tween::To(
                   *this, [rect] { return rect->AnchorMax(); },
                   [rect](glm::vec2 anchor) { rect->SetAnchorMax(anchor); }, target, animationTime)
                   .Delay(delay)
                   .Id(QuestManager::ViewTweens());
}

void BookTaskProgress::Destroy() {
    barTween.Kill();
}

// The glide stops where it is; value and text already hold the final count.
void BookTaskProgress::OnDisable() {
    barTween.Kill();
}

} // namespace brindlemoor
