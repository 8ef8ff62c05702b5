/*
 * Holds the fade and input switches of a subtree and answers whether the groups over a node leave
 * its controls usable. The answer is worked out on each query by walking up the parents, so the
 * setters have no cached result to refresh.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

void CanvasGroup::Describe(Description<CanvasGroup>& type) {
    type.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
    type.Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable);
    type.Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    type.Property("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}
ENGINE_REGISTER(CanvasGroup);

void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
}
void CanvasGroup::SetInteractable(bool value) {
    interactable = value;
}
void CanvasGroup::SetBlocksRaycasts(bool value) {
    blocksRaycasts = value;
}
void CanvasGroup::SetIgnoreParentGroups(bool value) {
    ignoreParentGroups = value;
}

namespace {

// Calls `visit` on every enabled group from the node upwards until one that ignores its parents; stops early when
// `visit` returns false.
template <typename Visit>
void ForEachGroup(const Node& node, Visit visit) {
    // The walk starts at the node itself, so a group on the control's own node counts too.
    for (const Node* at = &node; at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->Enabled() || group->IsDestroyed()) continue;
            if (!visit(*group)) return;
            // Tested after the visit: a group that ignores its parents still applies itself and
            // only shuts out those above.
            if (group->IgnoreParentGroups()) return;
        }
    }
}

} // namespace

bool CanvasGroup::AllowsInteraction(const Node& node) {
    bool allowed = true;
    // The assignment's value doubles as the signal to go on, so the first group that is not
    // interactable ends the walk with false. With no group at all the answer stays true.
    ForEachGroup(node, [&allowed](const CanvasGroup& group) { return allowed = group.Interactable(); });
    return allowed;
}

} // namespace engine
