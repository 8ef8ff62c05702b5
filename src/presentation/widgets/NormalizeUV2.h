// Gives every vertex of a graphic, as a second texture coordinate, where it lies inside the graphic's rectangle, so
// that an effect can shade the graphic as one whole, whatever part of a picture it shows.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

class NormalizeUV2 : public engine::Component, public engine::MeshModifier {
public:
    static void Describe(engine::Description<NormalizeUV2>& type);

    /// From the rectangle's left (0) to its right (1), and from its bottom (0) to its top (1).
    void ModifyMesh(engine::UiMesh& mesh) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebuild();
};

} // namespace brindlemoor
