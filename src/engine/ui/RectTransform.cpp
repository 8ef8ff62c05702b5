/*
 * Computes a node's rectangle from anchors, pivot, anchored position and size delta, and writes
 * the resulting x and y to the node. A setter first takes in any move made on the node itself,
 * then changes its fields and calls Apply. Apply stores the rectangle and, if it changed,
 * refreshes the children; a change of size then goes to the size handlers and the layout. Rect
 * returns the stored result of the last Apply.
 */
#include "engine/ui/RectTransform.h"

#include <glm/mat4x4.hpp>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace engine {

namespace {

// Rays closer than this to the rectangle's plane are taken as parallel to it.
constexpr float PARALLEL = 1e-6f;

int Index(RectAxis axis) {
    return axis == RectAxis::HORIZONTAL ? 0 : 1;
}

} // namespace

void RectTransform::Describe(Description<RectTransform>& type) {
    // Written on the node element too: <Node name="Buy" anchor="0.5 0" size="300 110" position="0 20">.
    type.Property("anchor", &RectTransform::AnchorMin, &RectTransform::SetAnchor).nodeAttribute = true;
    type.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin).nodeAttribute = true;
    type.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax).nodeAttribute = true;
    type.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot).nodeAttribute = true;
    type.Property("size", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta).nodeAttribute = true;
    type.Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin).nodeAttribute = true;
    type.Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax).nodeAttribute = true;
    type.Property("position", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}
ENGINE_REGISTER(RectTransform);

RectTransform* RectTransform::Of(const Node& node) {
    return node.GetComponent<RectTransform>();
}

RectTransform& RectTransform::Ensure(Node& node) {
    if (auto* transform = node.GetComponent<RectTransform>()) return *transform;
    return node.AddComponent<RectTransform>();
}

// The sync has to come before Apply, which overwrites the node's x and y: a move made directly on
// the node would be lost.
void RectTransform::SetAnchorMin(glm::vec2 value) {
    SyncFromNode();
    anchorMin = value;
    Apply();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    SyncFromNode();
    anchorMax = value;
    Apply();
}

void RectTransform::SetAnchor(glm::vec2 value) {
    SetAnchors(value, value);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SyncFromNode();
    anchorMin = min;
    anchorMax = max;
    Apply();
}

void RectTransform::SetPivot(glm::vec2 value) {
    SyncFromNode();
    pivot = value;
    Apply();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    SyncFromNode();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    SyncFromNode();
    anchoredPosition = value;
    Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    SyncFromNode();
    sizeDelta = value;
    Apply();
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

// Keeps the upper-right corner in place. With size 100, pivot 0.5 and position 0 the minimum is
// -50; setting -30 gives size 80 and position 10, so the maximum stays 50. OffsetMin does the
// sync.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1) - pivot);
    Apply();
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (glm::vec2(1) - pivot);
}

// The mirror case, keeping the lower-left corner: from the same start, setting 70 gives size 120
// and position 10, and the minimum stays -50.
void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
    Apply();
}

const UiRect& RectTransform::Rect() const {
    return rect;
}

void RectTransform::SetSize(RectAxis axis, float size) {
    SyncFromNode();
    const int i = Index(axis);
    const float parentSize = ParentRect().Size()[i];
    // The anchors' span already supplies part of the size: in a parent of 400 with anchors 0 and
    // 0.5, a size of 300 needs a delta of 100.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
    Apply();
}

void RectTransform::SetSize(glm::vec2 size) {
    SyncFromNode();
    const glm::vec2 parentSize = ParentRect().Size();
    sizeDelta = size - parentSize * (anchorMax - anchorMin);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    SyncFromNode();
    const int axis = edge == RectEdge::LEFT || edge == RectEdge::RIGHT ? 0 : 1;
    const bool fromEnd = edge == RectEdge::RIGHT || edge == RectEdge::TOP;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // The position is that of the pivot, not of the edge. For inset 20, size 100 and pivot 0.5 it
    // is 70 from the left edge, or -70 from the right one.
    anchoredPosition[axis] = fromEnd ? -inset - size * (1 - pivot[axis]) : inset + size * pivot[axis];
    Apply();
}

void RectTransform::Stretch() {
    SyncFromNode();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    Apply();
}

std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
    const glm::vec2 low = rect.Min();
    const glm::vec2 high = rect.Max();
    return {glm::vec3(low.x, low.y, 0), glm::vec3(low.x, high.y, 0), glm::vec3(high.x, high.y, 0),
            glm::vec3(high.x, low.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    auto corners = LocalCorners();
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    for (auto& corner : corners) corner = glm::vec3(toWorld * glm::vec4(corner, 1));
    return corners;
}

bool RectTransform::WorldRayToLocal(const glm::vec3& origin, const glm::vec3& direction, glm::vec2& local) const {
    const glm::mat4 toLocal = GetNode().WorldToLocal();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1));
    // A direction has w = 0, so the node's translation does not shift it. In local space the
    // rectangle's plane is z = 0.
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0));
    if (std::abs(d.z) < PARALLEL) return false;
    const float t = -o.z / d.z;
    local = glm::vec2(o) + t * glm::vec2(d);
    return true;
}

bool RectTransform::ScreenPointToLocal(glm::vec2 pixel, glm::vec2& local) const {
    const Canvas* canvas = Canvas::RootOf(GetNode());
    glm::vec3 origin{0};
    glm::vec3 direction{0};
    return canvas && canvas->ScreenRay(pixel, origin, direction) && WorldRayToLocal(origin, direction, local);
}

RectTransform* RectTransform::ParentTransform() const {
    const Node* parent = GetNode().Parent();
    // The component is looked up again only when the parent node differs from the remembered one.
    // The remembered pointer is only compared, never followed.
    if (parent != parentNode) {
        parentNode = parent;
        parentTransform = parent ? parent->GetComponent<RectTransform>() : nullptr;
    }
    return parentTransform.Get();
}

UiRect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentTransform();
    return parent ? parent->Rect() : UiRect{};
}

void RectTransform::Refresh() {
    SyncFromNode();
    Apply();
}

// Until now the node's x and y were the anchored position itself. The sync takes them in, and only
// then does the flag make Apply add the anchor point: position 20 at a left edge of -200 becomes x
// = -180.
void RectTransform::OnCreate() {
    SyncFromNode();
    created = true;
    Apply();
    layout::MarkDirty(GetNode());
}

void RectTransform::OnEnable() {
    if (const Node* parent = GetNode().Parent()) layout::MarkDirty(*parent);
}

void RectTransform::OnDisable() {
    if (const Node* parent = GetNode().Parent()) layout::MarkDirty(*parent);
}

// Adds only the distance moved since the last placement: placed at 70 and found at 75, the
// anchored position grows by 5. It is const, on mutable fields, so that getters can call it.
void RectTransform::SyncFromNode() const {
    const glm::vec2 now{GetNode().LocalPosition()};
    if (now == placed) return;
    anchoredPosition += now - placed;
    placed = now;
}

void RectTransform::Apply() {
    const UiRect parent = ParentRect();
    const glm::vec2 low = parent.Point(anchorMin);
    const glm::vec2 high = parent.Point(anchorMax);
    // Stretched anchors over a parent of 400 with a delta of -20 give a size of 380.
    const glm::vec2 size = high - low + sizeDelta;
    const glm::vec2 position = created ? low + (high - low) * pivot + anchoredPosition : anchoredPosition;

    Node& node = GetNode();
    const glm::vec3 local = node.LocalPosition();
    if (glm::vec2(local) != position) node.SetLocalPosition({position, local.z});
    // Recorded even when nothing was written, so the next sync does not take this placement for an
    // outside move.
    placed = position;

    const UiRect next{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Children depend on this rectangle alone, not on where the node sits, so a mere move ends
    // here.
    if (next == rect) return;
    // Compared before the old rectangle is overwritten. A new pivot alone changes the rectangle
    // but not its size, so children refresh and handlers stay quiet.
    const bool resized = next.Size() != rect.Size();
    rect = next;
    // The new rectangle must be stored by now, because each child reads it through ParentRect.
    for (const auto& child : node.Children())
        if (auto* transform = child->GetComponent<RectTransform>()) transform->Refresh();
    // Comes after the children, so that handlers find them already placed.
    if (resized) SizeChanged();
}

// A handler may resize other rectangles from here, as ProgressBar does with its fill, which runs a
// nested Apply.
void RectTransform::SizeChanged() {
    Node& node = GetNode();
    for (const auto& component : node.Components())
        if (auto* handler = dynamic_cast<RectSizeHandler*>(component.get()); handler && !component->IsDestroyed())
            handler->OnRectSizeChanged();
    layout::MarkDirty(node);
}

} // namespace engine
