// Authored sizes for the layout of a node's parent.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

template <typename T>
class Description;

/// Overrides the sizes that a node's other components offer, at a higher priority. A size below 0 leaves the
/// others' say; `ignoreLayout` takes the node out of its parent's layout.
class LayoutElement : public Component, public LayoutSizes {
public:
    static void Describe(Description<LayoutElement>& type);

    float MinWidth() const override { return minSize.x; }
    float PreferredWidth() const override { return preferredSize.x; }
    float FlexibleWidth() const override { return flexibleSize.x; }
    float MinHeight() const override { return minSize.y; }
    float PreferredHeight() const override { return preferredSize.y; }
    float FlexibleHeight() const override { return flexibleSize.y; }
    int LayoutPriority() const override { return priority; }
    bool IgnoresLayout() const override { return ignore; }

    glm::vec2 MinSize() const { return minSize; }
    void SetMinSize(glm::vec2 value);
    glm::vec2 PreferredSize() const { return preferredSize; }
    void SetPreferredSize(glm::vec2 value);
    glm::vec2 FlexibleSize() const { return flexibleSize; }
    void SetFlexibleSize(glm::vec2 value);
    int Priority() const { return priority; }
    void SetPriority(int value);
    bool IgnoreLayout() const { return ignore; }
    void SetIgnoreLayout(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    glm::vec2 minSize{-1, -1};
    glm::vec2 preferredSize{-1, -1};
    glm::vec2 flexibleSize{-1, -1};
    int priority = 1;
    bool ignore = false;
};

} // namespace engine
