// A sprite in an interface rectangle.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/SpriteGeometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

struct Sprite;
class Material;

enum class ImageType {
    SIMPLE, // the whole sprite stretched over the rectangle
    SLICED, // corners kept, edges and middle stretched
    TILED,  // repeated at its own size
    FILLED, // a part of it, for bars and timers
};

/// Draws a sprite (or the override sprite, when one is set) in one of the image types. Its natural size is the
/// sprite's; a sliced or tiled image asks layout for no less than its borders.
class Image : public Graphic, public LayoutSizes {
public:
    static void Describe(Description<Image>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    /// Shown in place of the sprite while set: a pressed look, a swapped icon.
    const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> value);
    /// The sprite drawn now.
    const Sprite* ActiveSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }

    ImageType Type() const { return type; }
    void SetType(ImageType value);
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool value);
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value);
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(FillOrigin value);
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value);
    /// A simple or filled image keeps the sprite's shape inside its rectangle, centred.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value);
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value) { material = std::move(value); }

    /// Gives the rectangle the sprite's size.
    void SetNativeSize();

    const Texture* MainTexture() const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    void Changed();

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    std::shared_ptr<Material> material;
    ImageType type = ImageType::SIMPLE;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    FillOrigin fillOrigin = FillOrigin::LEFT;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    std::vector<sprite_geometry::Quad> quads;
};

} // namespace engine
