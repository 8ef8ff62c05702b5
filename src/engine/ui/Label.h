// Rich text in an interface rectangle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class FontSet;
struct Sprite;

/// Lays out its text (tags, inline sprites, wrapping) in its rectangle through the text layer and draws it from
/// the glyph atlas, sharp at any scale. With auto size the text takes the largest size from `minSize` up to
/// `fontSize` at which it fits. A text that still does not fit, or has characters no font draws, is reported:
/// `Overflowed` and `MissingCharacters` tell, and the gallery fails on them. Its natural size (for layout) is the
/// text's at the authored size; its height follows the width it is given.
class Label : public Graphic, public LayoutSizes {
public:
    static void Describe(Description<Label>& type);

    /// The fonts every label draws with: Comfortaa, then Arabic, then Chinese, Japanese and Korean, loaded from
    /// the content on first use. A test may put its own in place.
    static FontSet& Fonts();
    static void SetFonts(std::shared_ptr<FontSet> fonts);
    /// The fonts of `Fonts` with the font of this content file first, sharing their atlas: a language's own font,
    /// whose metrics set the lines, with the others standing in for what it lacks. `Fonts` itself for an empty name,
    /// for its own first font, and (logged once) for a font that cannot be read.
    static FontSet& FontsFor(std::string_view fontAsset);

    /// The font the label draws with first, by its content file ("fonts/Comfortaa-Bold.ttf").
    const std::string& FontAsset() const;
    void SetFontAsset(std::string value);
    /// The fonts the label draws with.
    FontSet& LabelFonts() const { return FontsFor(fontAsset); }

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);
    float MinSize() const { return minSize; }
    void SetMinSize(float value);
    TextAlign Alignment() const { return alignment; }
    void SetAlignment(TextAlign value);
    VerticalAlign VerticalAlignment() const { return verticalAlignment; }
    void SetVerticalAlignment(VerticalAlign value);
    bool Wrap() const { return wrap; }
    void SetWrap(bool value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    /// A named text material: "outline_brown" for white text on colour, "shadow", or "default" for plain text; empty
    /// for none, which draws plain text too.
    const std::string& MaterialName() const { return materialName; }
    void SetMaterialName(std::string value);
    /// How many characters show, counted as a typewriter shows them; below 0 all of them.
    int MaxVisibleCharacters() const { return maxVisible; }
    void SetMaxVisibleCharacters(int value);
    /// Right-to-left text, stored shaped and reversed.
    bool RightToLeft() const { return rightToLeft; }
    void SetRightToLeft(bool value);
    bool RichText() const { return richText; }
    void SetRichText(bool value);

    /// The text laid out in the current rectangle.
    const TextLayout& Layout();
    bool Overflowed() { return Layout().Overflowed(); }
    std::span<const char32_t> MissingCharacters() { return Layout().MissingCharacters(); }
    /// The size the text is drawn at now.
    float ShownSize() { return Layout().FontSize(); }
    /// The size the text would take on its own: the authored size, or the best fit with auto size.
    float FittedSize() {
        Layout();
        return fittedSize;
    }
    /// A size the text is not drawn above, so that labels of one kind can share the size of the longest; 0 for none.
    float SizeCap() const { return sizeCap; }
    void SetSizeCap(float value);
    /// The sprite of each inline sprite of the layout, in its order; null for an unknown name.
    const std::vector<std::shared_ptr<Sprite>>& InlineSprites();

    UiShading Shading() const override { return UiShading::TEXT; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float PreferredWidth() const override { return preferred.x; }
    float PreferredHeight() const override { return preferred.y; }
    void OnRectSizeChanged() override;

protected:
    void PopulateMesh(UiMesh&) override {}

private:
    void Changed();
    void Relayout(glm::vec2 box);
    TextSettings Settings(glm::vec2 box) const;

    std::string text;
    /// Empty for the first font of `Fonts`.
    std::string fontAsset;
    float fontSize = 36;
    bool autoSize = false;
    float minSize = 26;
    TextAlign alignment = TextAlign::CENTER;
    VerticalAlign verticalAlignment = VerticalAlign::MIDDLE;
    bool wrap = true;
    float lineSpacing = 0;
    std::string materialName = "default";
    int maxVisible = -1;
    bool rightToLeft = false;
    bool richText = true;

    float sizeCap = 0;
    float fittedSize = 0;
    TextLayout layout;
    TextLayout measure;
    bool layoutDirty = true;
    std::uint64_t laidOutColor = 0;
    glm::vec2 laidOutBox{-1};
    glm::vec2 preferred{0};
    std::vector<std::shared_ptr<Sprite>> sprites;
    bool spritesDirty = true;
};

} // namespace engine
