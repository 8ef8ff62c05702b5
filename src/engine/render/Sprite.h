// Sprites: named pictures on atlas pages.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

/// Sprite sizes are interface units; in the world, this many make one unit, as on an interface canvas (its 1334
/// units are 10 world units high), so that a picture flying from the interface into the world keeps its size.
inline constexpr float SPRITE_UNITS_PER_WORLD_UNIT = 1334.0f / 10;

/// A picture on a page. Sizes are in units; the pivot is normalised, 0 0 at the bottom left.
struct Sprite {
    /// `<atlas>/<name>`, as content refers to it.
    std::string name;
    std::shared_ptr<Texture> texture;
    /// Texture coordinates at the sprite's bottom-left corner (xy) and top-right corner (zw). Geometry interpolates
    /// between them, so the sprite reads the same way up from atlas pages and from render textures.
    glm::vec4 uv{0, 1, 1, 0};
    glm::vec2 size{0};
    glm::vec2 pivot{0.5f};
    /// Nine-slice borders: left, bottom, right, top.
    glm::vec4 border{0};
    /// Page pixels per unit.
    float pixelsPerUnit = 2;

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    /// A sprite showing a whole texture at `pixelsPerUnit`, e.g. a render texture or a captured screen.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 1,
                                               std::string name = {});
};

/// The sprites of one atlas: `atlases/<atlas>.json` and its pages.
class SpriteAtlas {
public:
    /// Reads an atlas from its JSON text; pages are read through `engine::resources` beside it. Null, with one
    /// log line, when the text, a page or a sprite's entry is malformed. Without a started device the sprites are
    /// read without pages (their textures are null), as a headless run or the content check needs them.
    static std::shared_ptr<SpriteAtlas> Parse(std::string_view atlasName, std::string_view json);
    /// Reads `atlases/<atlas>.json`.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view atlasName);

    const std::string& Name() const { return name; }
    float Scale() const { return scale; }
    /// The sprite of a name within the atlas, or null.
    std::shared_ptr<Sprite> Find(std::string_view spriteName) const;
    const std::vector<std::shared_ptr<Sprite>>& All() const { return sprites; }
    const std::vector<std::shared_ptr<Texture>>& Pages() const { return pages; }

    /// Reads again, at their full detail, the pages that were made smaller than the screen now needs.
    void Sharpen();

private:
    /// Where a page came from, its size in the file, and how many times its texture was halved.
    struct PageSource {
        std::string file;
        glm::ivec2 size{0};
        int halvings = 0;
    };

    std::string name;
    float scale = 2;
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<PageSource> sources;
    std::vector<std::shared_ptr<Sprite>> sprites; // sorted by name
};

/// Every atlas, loaded on first use and kept. Between scenes, the pages that no scene draws leave the device, kept
/// packed, until they are drawn again.
class Sprites {
public:
    /// The sprite `<atlas>/<name>`. Null for an unknown one, logged once a name unless `reportMissing` is off (a
    /// broken atlas is logged all the same).
    static std::shared_ptr<Sprite> Find(std::string_view path, bool reportMissing = true);
    /// The atlas, loaded on first use; a broken atlas is logged once and then stays absent.
    static std::shared_ptr<SpriteAtlas> Atlas(std::string_view atlasName);
    /// Forgets every atlas (and the failures), e.g. once new content is mounted.
    static void Clear();
    /// The interface's pixels per unit on the screen. A page is given to the device at the largest level that the
    /// screen can show: halved, once at most, when it keeps a pixel for every screen pixel, since the device would
    /// not read the larger level; until this is said, pages keep their full size. A larger screen reads the pages
    /// again.
    static void SetScreenPixelsPerUnit(float pixelsPerUnit);
};

} // namespace engine
