// A whole texture in an interface rectangle: a render texture, a downloaded picture.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

/// Shows the part `uvRect` (x, y, width, height, normalised, from the picture's bottom left) of a texture,
/// the right way up whether it was loaded or rendered.
class RawImage : public Graphic {
public:
    static void Describe(Description<RawImage>& type);

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> value);
    glm::vec4 UvRect() const { return uvRect; }
    void SetUvRect(glm::vec4 value);

    /// Gives the rectangle the size in pixels of the part shown.
    void SetNativeSize();

    const Texture* MainTexture() const override { return texture.get(); }

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    std::shared_ptr<Texture> texture;
    glm::vec4 uvRect{0, 0, 1, 1};
};

} // namespace engine
