#include "engine/render/Sprite.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <span>

#include <nlohmann/json.hpp>
#include <zstd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DeviceState.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/system/Picture.h"
#include "engine/system/Resources.h"

namespace engine {
namespace {

constexpr std::string_view ATLAS_FOLDER = "atlases/";
// Rows of an atlas page read and sent to the device at a time.
constexpr int PAGE_BAND_ROWS = 64;
// A page is halved once at most: its sprites lie two pixels apart with their edge pixels repeated between them, so
// that once halved they still do not bleed into each other.
constexpr int MOST_HALVINGS = 1;

// Pages are packed as they are first sent to the device, so packing must be quick: this level takes a few
// milliseconds for the largest page, and unpacking fewer still.
constexpr int PACKING_LEVEL = 1;

/// A page's pixels, packed band by band as they are sent to the device.
class Packer {
public:
    Packer() : context(ZSTD_createCCtx()) {
        ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, PACKING_LEVEL);
    }

    void Add(std::span<const std::uint8_t> pixels, bool last) {
        ZSTD_inBuffer in{pixels.data(), pixels.size(), 0};
        const ZSTD_EndDirective mode = last ? ZSTD_e_end : ZSTD_e_continue;
        for (bool pending = true; pending;) {
            const std::size_t start = packed.size();
            packed.resize(start + ZSTD_CStreamOutSize());
            ZSTD_outBuffer out{packed.data() + start, packed.size() - start, 0};
            const std::size_t left = ZSTD_compressStream2(context.get(), &out, &in, mode);
            packed.resize(start + out.pos);
            if (ZSTD_isError(left)) {
                failed = true;
                return;
            }
            pending = last ? left != 0 : in.pos < in.size;
        }
    }

    /// The packed pixels; empty when packing failed.
    std::vector<std::byte> Take() {
        if (failed) packed.clear();
        packed.shrink_to_fit();
        return std::move(packed);
    }

private:
    struct Free {
        void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
    };
    std::unique_ptr<ZSTD_CCtx, Free> context;
    std::vector<std::byte> packed;
    bool failed = false;
};

/// Gives packed pixels back `bandBytes` at a time, the last band shorter if it must be; false when they are not
/// whole.
bool Unpack(std::span<const std::byte> packed, std::size_t bandBytes,
            const std::function<void(std::span<const std::uint8_t>)>& band) {
    struct Free {
        void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
    };
    const std::unique_ptr<ZSTD_DCtx, Free> context(ZSTD_createDCtx());
    std::vector<std::uint8_t> pixels(bandBytes);
    ZSTD_inBuffer in{packed.data(), packed.size(), 0};
    std::size_t left = 1;
    while (left != 0) {
        ZSTD_outBuffer out{pixels.data(), pixels.size(), 0};
        while (out.pos < out.size && left != 0) {
            left = ZSTD_decompressStream(context.get(), &out, &in);
            if (ZSTD_isError(left) || (left != 0 && in.pos == in.size && out.pos < out.size)) return false;
        }
        if (out.pos > 0) band(std::span(pixels).first(out.pos));
    }
    return true;
}

struct AtlasShelf {
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases; // null: failed, logged
    std::set<std::string, std::less<>> reported;
    float screenPixelsPerUnit = 0; // not known yet
};

AtlasShelf& Shelf() {
    static AtlasShelf shelf;
    return shelf;
}

/// Between scenes, the pages that the frame drawn without a scene did not draw go from the device until they are
/// drawn again: what no scene shows takes no room, and what stays on screen across scenes (the loading screen, the
/// header) stays. They come back as they are drawn, after the coming scene is built, so that what building it
/// takes is given back first.
void ReleaseUndrawn() {
    for (const auto& [name, atlas] : Shelf().atlases)
        if (atlas)
            for (const auto& page : atlas->Pages())
                if (page && page->LastDrawnFrame() < Time::FrameCount()) page->Release();
}

/// Reads numbers from a JSON array of exactly `count` entries.
template <std::size_t N>
bool Numbers(const nlohmann::json& entry, const char* key, std::array<float, N>& out) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_array() || found->size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (!(*found)[i].is_number()) return false;
        out[i] = (*found)[i].get<float>();
    }
    return true;
}

/// The size in the header of a PNG file, or nothing when the bytes are not one.
std::optional<glm::ivec2> PngSize(std::span<const std::byte> bytes) {
    static constexpr std::uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    constexpr std::size_t HEADER = sizeof(SIGNATURE) + 8;
    if (bytes.size() < HEADER) return std::nullopt;
    for (std::size_t i = 0; i < sizeof(SIGNATURE); ++i)
        if (std::to_integer<std::uint8_t>(bytes[i]) != SIGNATURE[i]) return std::nullopt;
    const auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | std::to_integer<std::uint32_t>(bytes[at + i]);
        return static_cast<int>(std::min<std::uint32_t>(value, 1 << 30));
    };
    const glm::ivec2 size(number(16), number(20));
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return size;
}

/// How many times a page of `size` at `scale` page pixels per unit can be halved and still give the screen a
/// pixel of its own for each of its pixels.
int Halvings(float scale, glm::ivec2 size) {
    const float screen = Shelf().screenPixelsPerUnit;
    int halvings = 0;
    while (screen > 0 && halvings < MOST_HALVINGS && scale / static_cast<float>(2 << halvings) >= screen &&
           size.x % (2 << halvings) == 0 && size.y % (2 << halvings) == 0)
        ++halvings;
    return halvings;
}

/// Premultiplies pixels `width` wide and `rows` high, as the device blends them, and halves them `halvings`
/// times; the size that is left.
glm::ivec2 Shrink(std::span<std::uint8_t> pixels, int width, int rows, int halvings) {
    PremultiplyAlpha(pixels);
    glm::ivec2 size{width, rows};
    for (int i = 0; i < halvings; ++i) {
        HalvePixels(pixels, size.x, size.y);
        size /= 2;
    }
    return size;
}

struct Page {
    std::shared_ptr<Texture> texture;
    glm::ivec2 size{0}; // in the file
    int halvings = 0;
};

const TextureOptions PAGE_OPTIONS{.filter = TextureFilter::MIPMAPS, .premultiply = false};

/// Packs the smaller levels that the device made after the largest, which the packer already holds, and closes the
/// packed pixels; empty when they cannot be read back.
std::vector<std::byte> PackLevels(const Texture& texture, Packer& packer) {
    for (int level = 1; level < texture.Levels(); ++level) {
        const bool read = texture.ReadLevel(
            level, PAGE_BAND_ROWS, [&](int, int, std::span<const std::uint8_t> band) { packer.Add(band, false); });
        if (!read) return {};
    }
    packer.Add({}, true);
    return packer.Take();
}

/// Lets a page's texture give its picture back to the device and fetch it again, every level as the device made
/// it, from the packed pixels, without reading its file or making the levels again.
void KeepPacked(Texture& texture, std::vector<std::byte> packed) {
    if (packed.empty()) return;
    texture.SetRestore([packed = std::make_shared<const std::vector<std::byte>>(std::move(packed)),
                        size = texture.Size(), name = texture.Name()]() -> std::shared_ptr<Texture> {
        auto fresh = Texture::Create(size, TextureFormat::RGBA8, {}, PAGE_OPTIONS, name);
        if (!fresh) return nullptr;
        // The packed bytes run through the levels in order, each from its top row down.
        int level = 0;
        int row = 0;
        std::vector<std::uint8_t> rows;
        const auto levelRowBytes = [&] { return static_cast<std::size_t>(fresh->LevelSize(level).x) * 4; };
        const auto flush = [&] {
            const int count = static_cast<int>(rows.size() / levelRowBytes());
            fresh->UpdateLevel(level, {0, row}, {fresh->LevelSize(level).x, count}, rows);
            row += count;
            rows.clear();
            if (row == fresh->LevelSize(level).y) {
                ++level;
                row = 0;
            }
        };
        const bool whole = Unpack(
            *packed, static_cast<std::size_t>(size.x) * 4 * PAGE_BAND_ROWS, [&](std::span<const std::uint8_t> band) {
                while (!band.empty() && level < fresh->Levels()) {
                    const std::size_t bandBytes = levelRowBytes() * PAGE_BAND_ROWS;
                    const std::size_t levelLeft = levelRowBytes() * (fresh->LevelSize(level).y - row) - rows.size();
                    const std::size_t take = std::min({band.size(), bandBytes - rows.size(), levelLeft});
                    rows.insert(rows.end(), band.begin(), band.begin() + take);
                    band = band.subspan(take);
                    if (rows.size() == bandBytes || take == levelLeft) flush();
                }
            });
        return whole && level == fresh->Levels() ? fresh : nullptr;
    });
}

/// A page given to the device band by band, so that a large one is never held whole beside its texture, at the
/// detail that the screen needs. Null when it is not a picture (the decoder has said why).
Page ReadPage(std::span<const std::byte> bytes, const std::string& path, float scale) {
    // Pages are premultiplied here, before they are halved.
    Page page;
    Packer packer;
    std::vector<std::uint8_t> band;
    const bool banded = ReadPngBands(
        bytes, PAGE_BAND_ROWS,
        [&](int width, int height) {
            page.size = {width, height};
            page.halvings = Halvings(scale, page.size);
            page.texture = Texture::Create(page.size >> page.halvings, TextureFormat::RGBA8, {}, PAGE_OPTIONS, path);
            return page.texture != nullptr;
        },
        [&](int first, int rows, std::span<const std::uint8_t> pixels) {
            band.assign(pixels.begin(), pixels.end());
            const glm::ivec2 kept = Shrink(band, page.size.x, rows, page.halvings);
            const auto shrunk = std::span(band).first(static_cast<std::size_t>(kept.x) * kept.y * 4);
            const bool last = first + rows == page.size.y;
            page.texture->Update({0, first >> page.halvings}, kept, shrunk, last);
            packer.Add(shrunk, false);
        });
    if (banded) {
        KeepPacked(*page.texture, PackLevels(*page.texture, packer));
        return page;
    }
    auto picture = DecodePicture(bytes, path);
    if (!picture) return {};
    page.size = {picture->width, picture->height};
    page.halvings = Halvings(scale, page.size);
    const glm::ivec2 kept = Shrink(picture->pixels, page.size.x, page.size.y, page.halvings);
    const auto pixels = std::span(picture->pixels).first(static_cast<std::size_t>(kept.x) * kept.y * 4);
    page.texture = Texture::Create(kept, TextureFormat::RGBA8, pixels, PAGE_OPTIONS, path);
    if (!page.texture) return {};
    Packer whole;
    whole.Add(pixels, false);
    KeepPacked(*page.texture, PackLevels(*page.texture, whole));
    return page;
}

} // namespace

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, std::string name) {
    if (!texture || pixelsPerUnit <= 0) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = glm::vec2(texture->Size()) / pixelsPerUnit;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->uv = texture->FlippedRows() ? glm::vec4(0, 0, 1, 1) : glm::vec4(0, 1, 1, 0);
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view atlasName, std::string_view json) {
    const std::string file = fmt::format("{}{}.json", ATLAS_FOLDER, atlasName);
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        LogError("$Sprites# {}: not a JSON object", file);
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = atlasName;
    if (const auto scale = document.find("scale"); scale != document.end()) {
        if (!scale->is_number() || scale->get<float>() <= 0) {
            LogError("$Sprites# {}: scale must be a positive number", file);
            return nullptr;
        }
        atlas->scale = scale->get<float>();
    }
    const auto pages = document.find("pages");
    const auto sprites = document.find("sprites");
    if (pages == document.end() || !pages->is_array() || sprites == document.end() || !sprites->is_object()) {
        LogError("$Sprites# {}: needs a list of pages and an object of sprites", file);
        return nullptr;
    }
    std::vector<glm::ivec2> pageSizes;
    for (const auto& page : *pages) {
        if (!page.is_string()) {
            LogError("$Sprites# {}: a page is not a file name", file);
            return nullptr;
        }
        const std::string path = fmt::format("{}{}", ATLAS_FOLDER, page.get<std::string>());
        const auto bytes = resources::Read(path, true);
        if (!bytes) {
            LogError("$Sprites# {}: page {} is missing", file, path);
            return nullptr;
        }
        if (!Graphics::Started()) {
            // Without a device (a headless run, the content check) sprites are known by their places alone.
            const auto size = PngSize(*bytes);
            if (!size) {
                LogError("$Sprites# {}: page {} is not a PNG picture", file, path);
                return nullptr;
            }
            atlas->pages.push_back(nullptr);
            pageSizes.push_back(*size);
            continue;
        }
        auto read = ReadPage(*bytes, path, atlas->scale);
        if (!read.texture) return nullptr;
        pageSizes.push_back(read.size);
        atlas->pages.push_back(std::move(read.texture));
        atlas->sources.push_back({path, read.size, read.halvings});
    }

    for (const auto& [spriteName, entry] : sprites->items()) {
        std::array<float, 4> rect{};
        std::array<float, 2> size{};
        std::array<float, 2> pivot{0.5f, 0.5f};
        std::array<float, 4> border{};
        const auto pageIndex = entry.is_object() ? entry.find("page") : entry.end();
        const bool pageOk = entry.is_object() && pageIndex != entry.end() && pageIndex->is_number_integer() &&
                            pageIndex->get<int>() >= 0 && pageIndex->get<std::size_t>() < atlas->pages.size();
        if (!pageOk || !Numbers(entry, "rect", rect) || !Numbers(entry, "size", size) ||
            (entry.contains("pivot") && !Numbers(entry, "pivot", pivot)) ||
            (entry.contains("border") && !Numbers(entry, "border", border))) {
            LogError("$Sprites# {}: sprite '{}' needs a page, a rect and a size", file, spriteName);
            return nullptr;
        }
        const auto& texture = atlas->pages[pageIndex->get<std::size_t>()];
        const glm::vec2 pageSize = pageSizes[pageIndex->get<std::size_t>()];
        if (rect[2] <= 0 || rect[3] <= 0 || rect[0] < 0 || rect[1] < 0 || rect[0] + rect[2] > pageSize.x ||
            rect[1] + rect[3] > pageSize.y || size[0] <= 0 || size[1] <= 0) {
            LogError("$Sprites# {}: sprite '{}' lies outside its page", file, spriteName);
            return nullptr;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = fmt::format("{}/{}", atlasName, spriteName);
        sprite->texture = texture;
        // rect is from the top of the page, and so is v.
        sprite->uv = {rect[0] / pageSize.x, (rect[1] + rect[3]) / pageSize.y, (rect[0] + rect[2]) / pageSize.x,
                      rect[1] / pageSize.y};
        sprite->size = {size[0], size[1]};
        sprite->pivot = {pivot[0], pivot[1]};
        sprite->border = {border[0], border[1], border[2], border[3]};
        sprite->pixelsPerUnit = rect[2] / size[0];
        atlas->sprites.push_back(std::move(sprite));
    }
    std::ranges::sort(atlas->sprites, {}, &Sprite::name);
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view atlasName) {
    const std::string file = fmt::format("{}{}.json", ATLAS_FOLDER, atlasName);
    if (atlasName.empty() || !resources::IsSafePath(file)) {
        LogError("$Sprites# '{}' is not an atlas name", atlasName);
        return nullptr;
    }
    const auto text = resources::ReadText(file, true);
    if (!text) {
        LogError("$Sprites# no atlas {}", file);
        return nullptr;
    }
    return Parse(atlasName, *text);
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
    // Every full name starts with "<atlas>/", so the names sort by what follows it.
    const std::size_t prefix = name.size() + 1;
    const auto shortName = [prefix](const std::shared_ptr<Sprite>& sprite) {
        return std::string_view(sprite->name).substr(prefix);
    };
    const auto found = std::ranges::lower_bound(sprites, spriteName, {}, shortName);
    return found != sprites.end() && shortName(*found) == spriteName ? *found : nullptr;
}

void SpriteAtlas::Sharpen() {
    for (std::size_t i = 0; i < sources.size() && i < pages.size(); ++i) {
        auto& source = sources[i];
        if (!pages[i] || Halvings(scale, source.size) >= source.halvings) continue;
        const auto bytes = resources::Read(source.file);
        if (!bytes) continue;
        auto read = ReadPage(*bytes, source.file, scale);
        if (!read.texture || read.size != source.size) continue;
        pages[i]->Swap(*read.texture);
        source.halvings = read.halvings;
    }
}

std::shared_ptr<SpriteAtlas> Sprites::Atlas(std::string_view atlasName) {
    auto& shelf = Shelf();
    if (const auto found = shelf.atlases.find(atlasName); found != shelf.atlases.end()) return found->second;
    auto atlas = SpriteAtlas::Load(atlasName);
    device::OnStop(Sprites::Clear); // pages die with the device
    Scenes::OnEmptied(ReleaseUndrawn);
    shelf.atlases.emplace(std::string(atlasName), atlas);
    return atlas;
}

std::shared_ptr<Sprite> Sprites::Find(std::string_view path, bool reportMissing) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == path.size()) {
        if (!reportMissing) return nullptr;
        auto& reported = Shelf().reported;
        if (reported.insert(std::string(path)).second) LogError("$Sprites# '{}' is not <atlas>/<name>", path);
        return nullptr;
    }
    auto atlas = Atlas(path.substr(0, slash));
    if (!atlas) return nullptr; // the atlas has said why, once
    auto sprite = atlas->Find(path.substr(slash + 1));
    if (!sprite && reportMissing) {
        auto& reported = Shelf().reported;
        if (reported.insert(std::string(path)).second) LogError("$Sprites# no sprite {}", path);
    }
    return sprite;
}

void Sprites::Clear() {
    Shelf().atlases.clear();
    Shelf().reported.clear();
}

void Sprites::SetScreenPixelsPerUnit(float pixelsPerUnit) {
    auto& shelf = Shelf();
    const bool larger = pixelsPerUnit > shelf.screenPixelsPerUnit;
    shelf.screenPixelsPerUnit = pixelsPerUnit;
    if (!larger) return;
    for (const auto& [name, atlas] : shelf.atlases)
        if (atlas) atlas->Sharpen();
}

} // namespace engine
