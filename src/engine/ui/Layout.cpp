/*
 * Sizes and places the nodes under a root in one pass: Rebuild gathers the live layout components
 * into flat lists, settles all widths, then all heights, and last calls the completion handlers.
 * Sizes are computed from children up to parents, and placement runs from parents down to
 * children. The size queries combine what a node's components report into one number. The work
 * lists and the two flags are shared by all rebuilds, so only one can run at a time.
 */
#include "engine/ui/Layout.h"

#include <climits>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine::layout {

namespace {

// While set, MarkDirty does nothing, so the changes that controllers make to nodes do not ask for
// yet another layout.
bool rebuilding = false;
// Set while the finished-layout hooks run: a rebuild they ask for waits for the next frame.
bool completing = false;

// One node's components by the parts they play, gathered once per rebuild.
struct Entry {
    // The numbers index the flat lists in Work: firstSizes 3 with sizesCount 2 means entries 3 and
    // 4. Indices stay valid when those vectors grow during gathering, where pointers would not.
    Node* node = nullptr;
    std::size_t firstSizes = 0;
    std::size_t sizesCount = 0;
    std::size_t firstController = 0;
    std::size_t controllerCount = 0;
};

struct Work {
    std::vector<Entry> entries;
    std::vector<LayoutSizes*> sizes;
    std::vector<LayoutController*> controllers;
    std::vector<LayoutCompleteHandler*> complete;
};

Work& TheWork() {
    // Static so that the vectors keep their capacity from one rebuild to the next.
    static Work work;
    return work;
}

bool Live(const Component& component) {
    return component.Enabled() && !component.IsDestroyed();
}

void Gather(Node& node, Work& work) {
    // An inactive node drops out with its whole subtree, so nothing below it is measured or
    // placed.
    if (!node.ActiveInHierarchy()) return;
    Entry entry{.node = &node, .firstSizes = work.sizes.size(), .firstController = work.controllers.size()};
    for (const auto& component : node.Components()) {
        if (!Live(*component)) continue;
        if (auto* sizes = dynamic_cast<LayoutSizes*>(component.get())) work.sizes.push_back(sizes);
        if (auto* handler = dynamic_cast<LayoutCompleteHandler*>(component.get())) work.complete.push_back(handler);
    }
    // Controllers of one node: those that size themselves first, so that a group lays out children inside the size
    // that its fitter gave it.
    for (const bool self : {true, false})
        for (const auto& component : node.Components())
            if (auto* controller = dynamic_cast<LayoutController*>(component.get());
                controller && Live(*component) && controller->ControlsSelf() == self)
                work.controllers.push_back(controller);
    // The counts must be taken before the children are visited, because their components are
    // appended to the same lists.
    entry.sizesCount = work.sizes.size() - entry.firstSizes;
    entry.controllerCount = work.controllers.size() - entry.firstController;
    work.entries.push_back(entry);
    for (const auto& child : node.Children()) Gather(*child, work);
}

// The highest priority wins, and equal priorities take the larger value. Reports of 40 at priority
// 0, then 25 and 30 at priority 1, give 30.
template <typename Get>
float Size(const Node& node, Get get, float fallback) {
    float best = fallback;
    int priority = INT_MIN;
    for (const auto& component : node.Components()) {
        const auto* sizes = dynamic_cast<const LayoutSizes*>(component.get());
        if (!sizes || !Live(*component)) continue;
        const float value = get(*sizes);
        // A negative value means no opinion. It is skipped before priorities are compared, so it
        // cannot hide a value of lower priority.
        if (value < 0) continue;
        const int its = sizes->LayoutPriority();
        if (its > priority) {
            priority = its;
            best = value;
        } else if (its == priority && value > best) {
            best = value;
        }
    }
    return best;
}

} // namespace

float MinSize(const Node& node, RectAxis axis) {
    if (axis == RectAxis::HORIZONTAL) return Size(node, [](const LayoutSizes& s) { return s.MinWidth(); }, 0);
    return Size(node, [](const LayoutSizes& s) { return s.MinHeight(); }, 0);
}

float PreferredSize(const Node& node, RectAxis axis) {
    // The preferred size is never below the minimum.
    if (axis == RectAxis::HORIZONTAL)
        return std::max(MinSize(node, axis), Size(node, [](const LayoutSizes& s) { return s.PreferredWidth(); }, 0));
    return std::max(MinSize(node, axis), Size(node, [](const LayoutSizes& s) { return s.PreferredHeight(); }, 0));
}

float FlexibleSize(const Node& node, RectAxis axis) {
    if (axis == RectAxis::HORIZONTAL) return Size(node, [](const LayoutSizes& s) { return s.FlexibleWidth(); }, 0);
    return Size(node, [](const LayoutSizes& s) { return s.FlexibleHeight(); }, 0);
}

// One live component that asks for it is enough; priority plays no part here.
bool IgnoresLayout(const Node& node) {
    for (const auto& component : node.Components())
        if (const auto* sizes = dynamic_cast<const LayoutSizes*>(component.get()))
            if (Live(*component) && sizes->IgnoresLayout()) return true;
    return false;
}

void MarkDirty(const Node& node) {
    if (rebuilding) return;
    if (Canvas* canvas = Canvas::RootOf(node)) canvas->MarkLayoutDirty();
}

void Rebuild(Node& root) {
    Work& work = TheWork();
    // A rebuild started from inside a layout hook waits for the next frame's.
    if (rebuilding || completing) {
        MarkDirty(root);
        return;
    }
    rebuilding = true;
    work.entries.clear();
    work.sizes.clear();
    work.controllers.clear();
    work.complete.clear();
    Gather(root, work);

    // Sizes are gathered leaves first: the entries are in depth-first order, so walking them backwards visits
    // every child before its parent.
    const auto gather = [&work](bool horizontal) {
        for (auto entry = work.entries.rbegin(); entry != work.entries.rend(); ++entry)
            for (std::size_t i = 0; i < entry->sizesCount; ++i) {
                LayoutSizes* sizes = work.sizes[entry->firstSizes + i];
                horizontal ? sizes->CalculateLayoutInputHorizontal() : sizes->CalculateLayoutInputVertical();
            }
    };
    const auto place = [&work](bool horizontal) {
        for (const Entry& entry : work.entries)
            for (std::size_t i = 0; i < entry.controllerCount; ++i) {
                LayoutController* controller = work.controllers[entry.firstController + i];
                horizontal ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
            }
    };
    // All widths are placed before any height is measured, because a height can depend on the
    // width: a wrapping Label measures its height from the width it was just given.
    gather(true);
    place(true);
    gather(false);
    place(false);
    // Cleared before the handlers run, so that a change they make can mark the canvas for a later
    // layout.
    rebuilding = false;
    // Turns away a nested Rebuild, which would clear `work.complete` while the loop below walks
    // it.
    completing = true;
    for (LayoutCompleteHandler* handler : work.complete) handler->OnLayoutComplete();
    completing = false;
}

} // namespace engine::layout
