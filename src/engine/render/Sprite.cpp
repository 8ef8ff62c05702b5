#include "engine/render/Sprite.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/system/Picture.h"
#include "engine/system/Resources.h"

namespace engine {
namespace {

constexpr std::string_view ATLAS_FOLDER = "atlases/";
// Rows of an atlas page read and sent to the device at a time.
constexpr int PAGE_BAND_ROWS = 64;

struct AtlasShelf {
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases; // null: failed, logged
    std::set<std::string, std::less<>> reported;
};

AtlasShelf& Shelf() {
    static AtlasShelf shelf;
    return shelf;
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
        // A page goes to the device band by band, so that a large one is never held whole beside its texture.
        const TextureOptions options{.filter = TextureFilter::MIPMAPS, .premultiply = true};
        std::shared_ptr<Texture> texture;
        const bool banded = ReadPngBands(
            *bytes, PAGE_BAND_ROWS,
            [&](int width, int height) {
                texture = Texture::Create({width, height}, TextureFormat::RGBA8, {}, options, path);
                return texture != nullptr;
            },
            [&](int first, int rows, std::span<const std::uint8_t> pixels) {
                texture->Update({0, first}, {texture->Size().x, rows}, pixels, first + rows == texture->Size().y);
            });
        if (!banded) {
            auto picture = DecodePicture(*bytes, path);
            if (!picture) return nullptr; // the decoder has said why
            texture = Texture::Create({picture->width, picture->height}, TextureFormat::RGBA8, picture->pixels, options,
                                      path);
        }
        if (!texture) return nullptr;
        pageSizes.push_back(texture->Size());
        atlas->pages.push_back(std::move(texture));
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

std::shared_ptr<SpriteAtlas> Sprites::Atlas(std::string_view atlasName) {
    auto& shelf = Shelf();
    if (const auto found = shelf.atlases.find(atlasName); found != shelf.atlases.end()) return found->second;
    auto atlas = SpriteAtlas::Load(atlasName);
    device::OnStop(Sprites::Clear); // pages die with the device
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

} // namespace engine
