// The gallery: every screen of the game built from its templates, drawn offscreen and written as a picture.
//
//     GALLERY_SCREEN(dialog_level) {          // a screen is one function; its name is the picture's name
//         engine::Node& panel = sheet.Add("Panel", {0.5f, 0.5f}, {0, 0});
//         sheet.SetText(panel, "Ribbon/Title", "level");
//     }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

namespace brindlemoor {
class Localization;
}

namespace gallery {

/// What a screen is built on: the screen canvas, the language of its words, and helpers.
class Sheet {
public:
    Sheet(engine::Node& canvas, std::string language, const brindlemoor::Localization& texts);

    engine::Node& Canvas() const { return canvas; }
    const std::string& Language() const { return language; }
    bool RightToLeft() const;
    /// The game's own text of an id in the sheet's language.
    std::string Text(int id, std::string_view fallback) const;

    /// A template under `parent` (the canvas when null), its rectangle anchored at `anchor` and placed at
    /// `position`. A template that does not load ends the gallery with an error.
    engine::Node& Add(std::string_view templateName, glm::vec2 anchor, glm::vec2 position,
                      engine::Node* parent = nullptr);
    /// A template under `parent` (the canvas when null) placed as the template itself places it (a shade that
    /// stretches over its parent).
    engine::Node& Add(std::string_view templateName, engine::Node* parent = nullptr);
    /// The word `key` in the sheet's language.
    std::string Word(std::string_view key) const;
    /// Sets the text of the label at `path` below `node` (the node itself for an empty path) to a word.
    void SetText(engine::Node& node, std::string_view path, std::string_view key) const;
    /// Sets a label's text as it stands, in a language of its own (a right-to-left one is shaped as the game shapes
    /// it).
    void SetLiteral(engine::Node& node, std::string_view path, std::string_view text, bool rightToLeft) const;
    /// Sets a label to the game's text of an id in the sheet's language.
    void SetGameText(engine::Node& node, std::string_view path, int id, std::string_view fallback) const;
    /// Sets the sprite of the image at `path` below `node`.
    void SetSprite(engine::Node& node, std::string_view path, std::string_view sprite) const;
    /// Holds a control down with a pointer of its own, as a finger would, through real hit testing.
    void Press(engine::Node& control, int pointer) const;
    /// A vertical gradient over the whole canvas, behind everything.
    void Backdrop(glm::vec4 top, glm::vec4 bottom) const;
    /// A valley behind everything, as the world shows behind the interface: sky, far hills, meadows and bushes.
    void Landscape() const;

private:
    engine::Node& canvas;
    std::string language;
    const brindlemoor::Localization& texts;
};

/// Every label that follows a text id shows the game's text of it in the language of `texts`, as the game's
/// localization would show it: a screen is drawn in one language whoever built it.
void ShowGameTexts(const brindlemoor::Localization& texts);

using BuildScreen = std::function<void(Sheet&)>;

/// Adds a screen; screens are drawn in the order of their names.
bool RegisterScreen(std::string name, BuildScreen build);
struct Screen {
    std::string name;
    BuildScreen build;
};
std::vector<Screen>& Screens();

} // namespace gallery

#define GALLERY_CONCAT_INNER(a, b) a##b
#define GALLERY_CONCAT(a, b) GALLERY_CONCAT_INNER(a, b)
#define GALLERY_SCREEN(name)                                               \
    static void GALLERY_CONCAT(Build_, name)(::gallery::Sheet & sheet);    \
    [[maybe_unused]] static const bool GALLERY_CONCAT(registered_, name) = \
        ::gallery::RegisterScreen(#name, GALLERY_CONCAT(Build_, name));    \
    static void GALLERY_CONCAT(Build_, name)(::gallery::Sheet & sheet)
