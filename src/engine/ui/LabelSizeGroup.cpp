#include "engine/ui/LabelSizeGroup.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace engine {

void LabelSizeGroup::Describe(Description<LabelSizeGroup>& type) {
    type.Field("labels", &LabelSizeGroup::labels);
}
ENGINE_REGISTER(LabelSizeGroup);

void LabelSizeGroup::OnDisable() {
    for (const Ref<Label>& label : labels)
        if (Label* member = label.Get()) member->SetSizeCap(0);
    shared = 0;
}

void LabelSizeGroup::Share() {
    // A label's fit is measured without the cap, so the shared size rises again when the longest text gets shorter.
    float least = 0;
    for (const Ref<Label>& label : labels) {
        Label* member = label.Get();
        if (!member || !member->GetNode().ActiveInHierarchy() || member->Text().empty()) continue;
        const float fitted = member->FittedSize();
        if (fitted > 0 && (least == 0 || fitted < least)) least = fitted;
    }
    shared = least;
    for (const Ref<Label>& label : labels)
        if (Label* member = label.Get()) member->SetSizeCap(least);
}

} // namespace engine
