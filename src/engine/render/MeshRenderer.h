// A mesh built in code, drawn with a material.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws its mesh placed by its node. Without a material it is lit by nothing and opaque ("unlit" with depth);
/// opaque materials draw before everything sorted, others sort with sprites by layer and order.
class MeshRenderer : public Renderer {
public:
    static void Describe(Description<MeshRenderer>& type);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

    void Collect(RenderContext& context) override;

private:
    std::shared_ptr<Mesh> mesh;
};

} // namespace engine
