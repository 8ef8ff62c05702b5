/*
 * Holds authored sizes and asks for a new layout when one is set. A setter stores its value and
 * then calls Changed, without comparing old and new, so setting an equal value also asks for a
 * rebuild. Enabling and disabling take the same path.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

// Registered through the setters rather than as bare fields, so a value written by way of the
// description reaches Changed too.
void LayoutElement::Describe(Description<LayoutElement>& type) {
    type.Property("minSize", &LayoutElement::MinSize, &LayoutElement::SetMinSize);
    type.Property("preferredSize", &LayoutElement::PreferredSize, &LayoutElement::SetPreferredSize);
    type.Property("flexibleSize", &LayoutElement::FlexibleSize, &LayoutElement::SetFlexibleSize);
    type.Property("priority", &LayoutElement::Priority, &LayoutElement::SetPriority);
    type.Property("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout);
}
ENGINE_REGISTER(LayoutElement);

void LayoutElement::SetMinSize(glm::vec2 value) {
    minSize = value;
    Changed();
}

void LayoutElement::SetPreferredSize(glm::vec2 value) {
    preferredSize = value;
    Changed();
}

void LayoutElement::SetFlexibleSize(glm::vec2 value) {
    flexibleSize = value;
    Changed();
}

void LayoutElement::SetPriority(int value) {
    priority = value;
    Changed();
}

void LayoutElement::SetIgnoreLayout(bool value) {
    ignore = value;
    Changed();
}

void LayoutElement::OnEnable() {
    Changed();
}
void LayoutElement::OnDisable() {
    Changed();
}

// A node without a parent marks only itself.
void LayoutElement::Changed() {
    // The parent's layout reads these sizes; the node's own may depend on them too.
    if (const Node* parent = GetNode().Parent()) layout::MarkDirty(*parent);
    layout::MarkDirty(GetNode());
}

} // namespace engine
