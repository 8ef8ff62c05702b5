// Interface layout: a phase of its own in the frame, in passes that any component can join.
//
// A rebuild runs over a canvas's tree when something in it changed size or arrangement: the horizontal sizes are
// gathered from the leaves up and handed out from the root down, then the vertical ones the same way (a wrapped
// label's height depends on the width it was given), and last the components that wait for a finished layout.
#pragma once

#include <utility>

#include "engine/ui/RectTransform.h"

namespace engine {

class Node;

/// Sizes that a component offers to the layout of its parent. A value below 0 has no say; among several
/// components of one node the one with the highest priority that has a say wins.
class LayoutSizes {
public:
    virtual ~LayoutSizes() = default;

    /// Gathers the horizontal sizes; children have already gathered theirs.
    virtual void CalculateLayoutInputHorizontal() {}
    /// Gathers the vertical sizes; the horizontal layout is done.
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
    /// Takes the node out of its parent's layout altogether.
    virtual bool IgnoresLayout() const { return false; }
};

/// A component that places or sizes rectangles: its own (a fitter) or its children's (a group). Parents are
/// laid out before children; on one node, those that size their own rectangle go first.
class LayoutController {
public:
    virtual ~LayoutController() = default;

    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Sizes its own rectangle rather than its children's.
    virtual bool ControlsSelf() const { return false; }
};

/// Told when a rebuild of its tree has finished, to read final sizes (a scroll view measuring its content).
class LayoutCompleteHandler {
public:
    virtual ~LayoutCompleteHandler() = default;
    virtual void OnLayoutComplete() = 0;
};

namespace layout {

/// The node's sizes along an axis, as its parent's layout sees them.
float MinSize(const Node& node, RectAxis axis);
float PreferredSize(const Node& node, RectAxis axis);
float FlexibleSize(const Node& node, RectAxis axis);
bool IgnoresLayout(const Node& node);

/// Asks for a rebuild of the canvas that holds the node, in this frame's layout phase.
void MarkDirty(const Node& node);
/// Gives `field`, which the layout reads, a new value, and asks for a rebuild of the canvas that holds the node.
template <typename T>
void Set(const Node& node, T& field, T value) {
    field = std::move(value);
    MarkDirty(node);
}
/// Rebuilds the tree under `root` at once (all passes), as the layout phase does for a canvas that needs it.
void Rebuild(Node& root);

} // namespace layout

} // namespace engine
