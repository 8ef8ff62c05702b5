// Draws canvases: every graphic in sibling order, through one batch per canvas.
#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class Graphic;
class Label;
class Node;

/// Walks a canvas's tree as it is drawn: a node's graphics, then its children, the last sibling on top. Group
/// alphas multiply down the tree and a fully faded subtree costs nothing; rectangle masks clip by rectangle and
/// masks by stencil.
///
/// Only overlapping graphics need their order kept. Each graphic is given a depth one above the deepest earlier
/// graphic that it overlaps and that draws differently (another texture or material); one that draws the same way
/// may share that depth, drawing after it. Draws go by depth, pictures before text within one depth, so that
/// sprites from one atlas and labels of one look merge into a handful of calls however the tree interleaves them.
/// Everything inside a stencil mask keeps the mask's depth. Buffers are kept, so a steady frame allocates nothing.
class InterfaceRenderer {
public:
    InterfaceRenderer();
    ~InterfaceRenderer();

    /// Adds a canvas's graphics to the list.
    void Collect(Canvas& canvas, DrawList& list);
    /// Draws one canvas into the current target.
    void Draw(Canvas& canvas);
    /// Draws every enabled canvas, lowest first.
    void DrawAll();

    /// The renderer the frame loop draws with.
    static InterfaceRenderer& Shared();

private:
    struct Placed {
        glm::vec4 box; // min x, min y, max x, max y in the world
        int depth = 0;
        // What the draw merges by; draws with equal styles may share a depth.
        const void* material = nullptr;
        const void* texture = nullptr;
        bool text = false;
    };

    /// Draws the collected list of a caching canvas from its picture, drawing the picture first when the list
    /// has changed; false when it cannot keep one.
    bool DrawFromPicture(Canvas& canvas, const ViewUniforms& view);
    void Visit(Node& node, float alpha, DrawList& list);
    /// The sort key of a draw covering `box`, remembering it; inside a stencil mask, the mask's key.
    SortKey Key(const glm::vec4& box, bool text, const void* material, const void* texture);
    int DepthOver(const Placed& draw) const;
    void EmitMesh(Graphic& graphic, const glm::mat4& toWorld, float alpha, DrawList& list);
    void EmitText(Label& label, const glm::mat4& toWorld, float alpha, DrawList& list);

    DrawList list;
    std::vector<BatchVertex> vertices;
    std::vector<Placed> placed;
    std::vector<int> maskDepths;
};

} // namespace engine
