/*
 * Turns the active sprite into tinted quads and reports the sizes the image asks of layout.
 * Setters store a value and mark the vertices dirty, and PopulateMesh rebuilds the quads from the
 * state it then finds. Changes of sprite or type go through Changed(), which also marks the parent
 * for layout, because the preferred sizes depend on them. Drawing and measuring both go through
 * ActiveSprite(), so an override sprite affects both.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_ENUM(ImageType, SIMPLE, SLICED, TILED, FILLED);
ENGINE_ENUM(FillMethod, HORIZONTAL, VERTICAL, RADIAL_360);
ENGINE_ENUM(FillOrigin, BOTTOM, RIGHT, TOP, LEFT);

void Image::Describe(Description<Image>& type) {
    RegisterRenderAssets();
    type.Base<Graphic>();
    type.Property("sprite", &Image::GetSprite, &Image::SetSprite);
    type.Property("overrideSprite", &Image::OverrideSprite, &Image::SetOverrideSprite);
    type.Property("type", &Image::Type, &Image::SetType);
    type.Property("fillCenter", &Image::FillCenter, &Image::SetFillCenter);
    type.Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod);
    type.Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin);
    type.Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
    type.Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise);
    type.Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect);
    type.Property("material", &Image::GetMaterial, &Image::SetMaterial);
}
ENGINE_REGISTER(Image);

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    // Sprites are compared by pointer, so setting the same one again costs nothing, but a sprite
    // edited in place is not noticed this way either.
    if (value == sprite) return;
    sprite = std::move(value);
    Changed();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> value) {
    if (value == overrideSprite) return;
    // Setting null removes the override, and the ordinary sprite shows again.
    overrideSprite = std::move(value);
    Changed();
}

void Image::SetType(ImageType value) {
    type = value;
    Changed();
}

void Image::SetFillCenter(bool value) {
    // The fill and aspect settings do not enter the preferred sizes, so their setters mark only
    // the vertices and leave layout alone.
    fillCenter = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod value) {
    fillMethod = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin value) {
    fillOrigin = value;
    SetVerticesDirty();
}

void Image::SetFillAmount(float value) {
    // Clamping comes before the comparison, so setting 1.5 on a full image counts as no change and
    // triggers no rebuild.
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == fillAmount) return;
    fillAmount = value;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    fillClockwise = value;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (const Sprite* shown = ActiveSprite()) {
        RectTransform& transform = Transform();
        // The anchors are brought together first; between spread anchors the size delta would be
        // added to the distance between them instead of being the size itself.
        transform.SetAnchors(transform.AnchorMin(), transform.AnchorMin());
        transform.SetSizeDelta(shown->size);
    }
}

const Texture* Image::MainTexture() const {
    const Sprite* shown = ActiveSprite();
    return shown ? shown->texture.get() : nullptr;
}

float Image::PreferredWidth() const {
    const Sprite* shown = ActiveSprite();
    if (!shown) return 0;
    // Borders of 12 and 8 ask for a width of 20, however large the sprite is.
    if (type == ImageType::SLICED || type == ImageType::TILED) return shown->border.x + shown->border.z;
    return shown->size.x;
}

float Image::PreferredHeight() const {
    const Sprite* shown = ActiveSprite();
    if (!shown) return 0;
    if (type == ImageType::SLICED || type == ImageType::TILED) return shown->border.y + shown->border.w;
    return shown->size.y;
}

void Image::Changed() {
    SetVerticesDirty();
    // The parent is marked because it may arrange this image by its preferred sizes; a root node
    // has no parent to tell.
    if (GetNode().Parent()) layout::MarkDirty(*GetNode().Parent());
}

void Image::PopulateMesh(UiMesh& mesh) {
    const Sprite* shown = ActiveSprite();
    if (!shown) {
        Graphic::PopulateMesh(mesh);
        return;
    }
    const UiRect area = Transform().Rect();
    Rect rect{area.Min(), area.Size()};
    // A sprite with a zero side has no usable aspect and would divide by zero, so it fills the
    // rectangle as if the option were off.
    if (preserveAspect && (type == ImageType::SIMPLE || type == ImageType::FILLED) && shown->size.x > 0 &&
        shown->size.y > 0) {
        const float aspect = shown->size.x / shown->size.y;
        // A 200 by 100 sprite has aspect 2. In a 300 by 100 rectangle the ratio is 3, so the width
        // shrinks to 200 and the picture moves 50 to the right to stay centred. The small floor on
        // the height avoids dividing by zero in a flat rectangle.
        glm::vec2 fitted = rect.size;
        if (rect.size.x / std::max(rect.size.y, 1e-6f) > aspect)
            fitted.x = rect.size.y * aspect;
        else
            fitted.y = rect.size.x / aspect;
        rect.min += (rect.size - fitted) * 0.5f;
        rect.size = fitted;
    }
    switch (type) {
        case ImageType::SIMPLE: sprite_geometry::Simple(*shown, rect, quads); break;
        case ImageType::SLICED: sprite_geometry::Sliced(*shown, rect, fillCenter, quads); break;
        case ImageType::TILED: sprite_geometry::Tiled(*shown, rect, quads); break;
        case ImageType::FILLED:
            sprite_geometry::Filled(*shown, rect, fillMethod, fillOrigin, fillAmount, fillClockwise, quads);
            break;
    }
    const glm::u8vec4 color = VertexColor();
    for (const auto& quad : quads) mesh.AddQuad(quad.position, quad.uv, color);
}

} // namespace engine
