// A picture drawn as a grid of quads, so that a vertex effect can bend it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/RawImage.h"

namespace engine {
class Material;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class SubdividedRawImage : public engine::RawImage {
public:
    static void Describe(engine::Description<SubdividedRawImage>& type);

    void SetSubdivisions(std::int32_t x, std::int32_t y);
    /// The material whose values a vertex effect reads.
    const std::shared_ptr<engine::Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<engine::Material> value) { material = std::move(value); }

protected:
    void PopulateMesh(engine::UiMesh& mesh) override;

private:
    std::int32_t subdivideX = 1;
    std::int32_t subdivideY = 1;
    std::shared_ptr<engine::Material> material;
};

} // namespace brindlemoor
