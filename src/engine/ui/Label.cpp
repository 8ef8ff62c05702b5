/*
 * Keeps a label's text laid out in its rectangle and chooses the fonts it draws with. Most setters
 * store a value and call Changed, which marks the cached layout stale and asks the canvas for a
 * layout pass. Text is laid out for drawing only when Layout is called, and Relayout then runs
 * only if something it depends on has changed. The two CalculateLayoutInput methods measure into a
 * separate object for that pass. The default font set and the sets derived from it are shared by
 * all labels.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/text/FontSet.h"

namespace engine {

namespace {

// The atlas of interface pictures, where inline sprites named without one are found.
constexpr std::string_view DEFAULT_SPRITE_ATLAS = "ui/";

std::shared_ptr<FontSet>& SharedFonts() {
    static std::shared_ptr<FontSet> fonts;
    return fonts;
}

/// The sets made by `FontsFor`, by font; null for a font that could not be read.
std::unordered_map<std::string, std::shared_ptr<FontSet>>& FontsByFirst() {
    static std::unordered_map<std::string, std::shared_ptr<FontSet>> sets;
    return sets;
}

// A name with a slash is taken as a whole sprite path; a bare one gets the default atlas, so
// "coin" is looked up as "ui/coin".
std::shared_ptr<Sprite> FindInlineSprite(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return Sprites::Find(name);
    std::string path(DEFAULT_SPRITE_ATLAS);
    path += name;
    return Sprites::Find(path);
}

// Fills the low 32 bits with the channels and always sets bit 32, so no packed colour equals the 0
// that `laidOutColor` starts with, not even transparent black.
std::uint64_t Pack(glm::u8vec4 color) {
    return std::uint64_t(color.r) | std::uint64_t(color.g) << 8 | std::uint64_t(color.b) << 16 |
           std::uint64_t(color.a) << 24 | std::uint64_t(1) << 32;
}

} // namespace

ENGINE_ENUM(TextAlign, LEFT, CENTER, RIGHT);
ENGINE_ENUM(VerticalAlign, TOP, MIDDLE, BOTTOM);

void Label::Describe(Description<Label>& type) {
    type.Base<Graphic>();
    type.Property("text", &Label::Text, &Label::SetText);
    type.Property("font", &Label::FontAsset, &Label::SetFontAsset);
    type.Property("fontSize", &Label::FontSize, &Label::SetFontSize);
    type.Property("autoSize", &Label::AutoSize, &Label::SetAutoSize);
    type.Property("minSize", &Label::MinSize, &Label::SetMinSize);
    type.Property("alignment", &Label::Alignment, &Label::SetAlignment);
    type.Property("verticalAlignment", &Label::VerticalAlignment, &Label::SetVerticalAlignment);
    type.Property("wrap", &Label::Wrap, &Label::SetWrap);
    type.Property("lineSpacing", &Label::LineSpacing, &Label::SetLineSpacing);
    type.Property("material", &Label::MaterialName, &Label::SetMaterialName);
    type.Property("maxVisibleCharacters", &Label::MaxVisibleCharacters, &Label::SetMaxVisibleCharacters);
    type.Property("rightToLeft", &Label::RightToLeft, &Label::SetRightToLeft);
    type.Property("richText", &Label::RichText, &Label::SetRichText);
}
ENGINE_REGISTER(Label);

// An empty set is stored after a failed load, so the load is not repeated on each call and callers
// test Empty rather than null.
FontSet& Label::Fonts() {
    auto& fonts = SharedFonts();
    if (!fonts) {
        fonts = FontSet::LoadDefault();
        // Without a font labels show nothing, which beats failing; the missing ones were logged.
        if (!fonts) fonts = std::make_shared<FontSet>(std::vector<FontSet::Face>{});
    }
    return *fonts;
}

// The derived sets were built from the old set's faces and atlas, so they are dropped with it and
// made again on demand. References got earlier from Fonts or FontsFor must not be used after this
// call.
void Label::SetFonts(std::shared_ptr<FontSet> fonts) {
    SharedFonts() = std::move(fonts);
    FontsByFirst().clear();
}

FontSet& Label::FontsFor(std::string_view fontAsset) {
    FontSet& fonts = Fonts();
    if (fontAsset.empty() || fonts.Empty() || fonts.Primary().File() == fontAsset) return fonts;
    auto& sets = FontsByFirst();
    auto found = sets.find(std::string(fontAsset));
    if (found == sets.end()) {
        // A font of the chain moves to the front, so that its glyphs in the shared atlas serve both sets.
        std::vector<FontSet::Face> faces(1);
        // The first slot starts empty and waits for the wanted font. With a chain A, B, C, asking
        // for B gives B, A, C; a readable font D from outside the chain gives D, A, B, C.
        for (const FontSet::Face& face : fonts.Faces()) {
            if (face.regular->File() == fontAsset)
                faces.front() = face;
            else
                faces.push_back(face);
        }
        if (!faces.front().regular && resources::Exists(fontAsset)) faces.front().regular = Font::Load(fontAsset);
        std::shared_ptr<FontSet> made;
        if (faces.front().regular) {
            made = std::make_shared<FontSet>(std::move(faces), fonts.SharedAtlas());
        } else {
            LogError("$Text# No font {}; labels keep their own", fontAsset);
        }
        // A failed font is stored as null, so later calls fall back to the default set without
        // trying or logging again.
        found = sets.emplace(std::string(fontAsset), std::move(made)).first;
    }
    return found->second ? *found->second : fonts;
}

const std::string& Label::FontAsset() const {
    if (!fontAsset.empty()) return fontAsset;
    static const std::string none;
    return Fonts().Empty() ? none : Fonts().Primary().File();
}

void Label::SetFontAsset(std::string value) {
    if (value == fontAsset) return;
    fontAsset = std::move(value);
    Changed();
}

void Label::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Changed();
}

void Label::SetFontSize(float value) {
    fontSize = std::max(value, 1.0f);
    Changed();
}

void Label::SetAutoSize(bool value) {
    autoSize = value;
    Changed();
}

void Label::SetMinSize(float value) {
    minSize = std::max(value, 1.0f);
    Changed();
}

// Does not go through Changed, because the cap plays no part in the preferred sizes and the canvas
// needs no new layout pass. LabelSizeGroup calls this from every LateUpdate, so the early return
// for an equal cap is what keeps the layout cached. Negative values become 0.
void Label::SetSizeCap(float value) {
    value = std::max(value, 0.0f);
    if (value == sizeCap) return;
    sizeCap = value;
    layoutDirty = true;
    SetVerticesDirty();
}

void Label::SetAlignment(TextAlign value) {
    alignment = value;
    Changed();
}

void Label::SetVerticalAlignment(VerticalAlign value) {
    verticalAlignment = value;
    Changed();
}

void Label::SetWrap(bool value) {
    wrap = value;
    Changed();
}

void Label::SetLineSpacing(float value) {
    lineSpacing = value;
    Changed();
}

// An unknown name leaves the old material in place; an empty one is accepted and becomes the
// default in Settings.
void Label::SetMaterialName(std::string value) {
    if (!value.empty() && !TextMaterials::Standard().Find(value)) {
        LogError("Label {}: no text material '{}'", Name(), value);
        return;
    }
    materialName = std::move(value);
    Changed();
}

void Label::SetMaxVisibleCharacters(int value) {
    // Layout does not change: the first characters keep their places as more appear.
    maxVisible = value;
}

void Label::SetRightToLeft(bool value) {
    rightToLeft = value;
    Changed();
}

void Label::SetRichText(bool value) {
    richText = value;
    Changed();
}

void Label::OnRectSizeChanged() {
    layoutDirty = true;
    SetVerticesDirty();
}

void Label::Changed() {
    layoutDirty = true;
    SetVerticesDirty();
    layout::MarkDirty(GetNode());
}

TextSettings Label::Settings(glm::vec2 box) const {
    TextSettings settings;
    settings.size = fontSize;
    settings.shrinkToFit = autoSize;
    // Keeps the shrinking range in order: a font size of 20 with a minimum of 26 gives 20 for
    // both.
    settings.minSize = std::min(minSize, fontSize);
    settings.box = box;
    settings.wrap = wrap;
    settings.align = alignment;
    settings.verticalAlign = verticalAlignment;
    settings.lineSpacing = lineSpacing;
    settings.rightToLeft = rightToLeft;
    settings.richText = richText;
    settings.color = VertexColor();
    settings.material = TextMaterials::Standard().Find(materialName).value_or(TextMaterials::DEFAULT);
    // Width over height, so a 64 by 32 sprite gives 2; an unknown sprite or one without height
    // counts as square.
    settings.spriteAspect = [](std::string_view name) {
        const auto sprite = FindInlineSprite(name);
        return sprite && sprite->size.y > 0 ? sprite->size.x / sprite->size.y : 1.0f;
    };
    return settings;
}

void Label::Relayout(glm::vec2 box) {
    // Without fonts (no content) the label shows nothing; the missing fonts were logged when loaded.
    if (LabelFonts().Empty()) {
        layout = TextLayout{};
    } else {
        TextSettings settings = Settings(box);
        LayoutText(LabelFonts(), text, settings, layout);
        // Recorded before the cap applies. If the text fits at 36 and the cap is 30, FittedSize
        // reports 36 while the second pass starts from 30. A cap of 20 under a minimum of 26
        // lowers the minimum to 20 too.
        fittedSize = layout.FontSize();
        if (sizeCap > 0 && sizeCap < fittedSize) {
            settings.size = sizeCap;
            settings.minSize = std::min(settings.minSize, sizeCap);
            LayoutText(LabelFonts(), text, settings, layout);
        }
    }
    laidOutBox = box;
    laidOutColor = Pack(VertexColor());
    layoutDirty = false;
    spritesDirty = true;
}

const TextLayout& Label::Layout() {
    const glm::vec2 box = Transform().Size();
    // The colour is compared because Settings hands it to the layout, and it can change without
    // any setter here marking the label.
    if (layoutDirty || box != laidOutBox || laidOutColor != Pack(VertexColor())) Relayout(box);
    return layout;
}

const std::vector<std::shared_ptr<Sprite>>& Label::InlineSprites() {
    // Has to come before the flag is tested, since a relayout is what sets it.
    const TextLayout& current = Layout();
    if (spritesDirty) {
        spritesDirty = false;
        sprites.clear();
        for (const SpriteQuad& quad : current.Sprites()) sprites.push_back(FindInlineSprite(quad.name));
    }
    return sprites;
}

void Label::CalculateLayoutInputHorizontal() {
    if (LabelFonts().Empty()) return;
    // Unbounded both ways, so no box edge wraps or shrinks the text. The result goes to `measure`,
    // leaving the drawn `layout` untouched.
    LayoutText(LabelFonts(), text, Settings({TextSettings::UNBOUNDED, TextSettings::UNBOUNDED}), measure);
    preferred.x = measure.PreferredSize().x;
}

// Needs the label's final width, so it has to run after the horizontal placement.
void Label::CalculateLayoutInputVertical() {
    if (LabelFonts().Empty()) return;
    // The height of the text wrapped to the width that layout gave the label.
    LayoutText(LabelFonts(), text, Settings({Transform().Size().x, TextSettings::UNBOUNDED}), measure);
    preferred.y = measure.Bounds().w - measure.Bounds().y;
}

} // namespace engine
