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
/// masks by stencil. Draws that share a material and texture merge, so a screen of sprites from one atlas and
/// labels of one text material takes a handful of calls. Buffers are kept, so a steady frame allocates nothing.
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
    void Visit(Node& node, float alpha, DrawList& list);
    void EmitMesh(Graphic& graphic, const glm::mat4& toWorld, float alpha, DrawList& list);
    void EmitText(Label& label, const glm::mat4& toWorld, float alpha, DrawList& list);

    DrawList list;
    int sortOrder = 0;
    std::vector<BatchVertex> vertices;
};

} // namespace engine
