// The layouts of a snapping scroll view's strip: a row or a column of items that says whenever it lays them out,
// so that the view can settle again on the item it rests on.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

/// Gathers the active children that take part in layout, in child order, and places them inside its padding.
class LayoutScroll : public engine::LayoutGroup {
public:
    static void Describe(engine::Description<LayoutScroll>& type);

    /// The items laid out at the last pass, in child order.
    const std::vector<engine::RectTransform*>& rectChildren() const { return LaidOutChildren(); }
};

/// Stacks its items along one axis and sizes them on both: along the stack each gets a size between its minimum
/// and preferred ones in proportion to the room, and the room beyond is shared by flexible size (at least 1 when
/// forced to expand); across it an item fills the inner size when flexible, else takes its preferred size.
class VerticalOrHorizontalScrollLayout : public LayoutScroll {
public:
    static void Describe(engine::Description<VerticalOrHorizontalScrollLayout>& type);

    float Spacing() const { return m_Spacing; }
    void SetSpacing(float value);

    /// Raised at every layout pass, before the items are measured.
    engine::Event<> OnUpdate;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void Sizes(const engine::RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float m_Spacing = 0;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
};

/// Works along x alone.
class HorizontalScrollLayout : public VerticalOrHorizontalScrollLayout {
public:
    static void Describe(engine::Description<HorizontalScrollLayout>& type);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
};

/// Works along y alone.
class VerticalScrollLayout : public VerticalOrHorizontalScrollLayout {
public:
    static void Describe(engine::Description<VerticalScrollLayout>& type);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;
};

} // namespace brindlemoor
