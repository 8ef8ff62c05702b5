/*
 * Shows a number on a node and switches that node off when there is nothing to count. Init and
 * SetCount with 0 or less leave the same state: node off, clip rewound and stopped by Rest. The
 * clip player and the label are both optional; without one, its part is skipped.
 */
#include "presentation/widgets/BadgeCounter.h"

#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "foundation/utils/AnimationExtensions.h"

namespace brindlemoor {

void BadgeCounter::Describe(engine::Description<BadgeCounter>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("animator", &BadgeCounter::animator);
    type.Field("counter", &BadgeCounter::counter);
    type.Operation("SetCount", &BadgeCounter::SetCount);
}
ENGINE_REGISTER(BadgeCounter);

void BadgeCounter::Rest() {
    if (engine::ClipPlayer* clips = animator.Get()) {
        clips->Rewind();
        clips->Stop();
    }
}

void BadgeCounter::Init() {
    GetNode().SetActive(false);
    Rest();
}

void BadgeCounter::SetCount(std::int32_t count) {
    if (count <= 0) {
        GetNode().SetActive(false);
        Rest();
        return;
    }
    // Set before the node is switched on, so the badge appears with the new number.
    if (engine::Label* label = counter.Get()) label->SetText(std::to_string(count));
    GetNode().SetActive(true);
}

void BadgeCounter::OnDisable() {
    if (engine::ClipPlayer* clips = animator.Get()) Harrowfen::Utils::AnimationExtensions::Reset(*clips);
}

} // namespace brindlemoor
