/*
 * Loads sprites for content fields by a path such as "ui/button". Register hands Load to the asset
 * system; Load asks Sprites while graphics run, and otherwise builds a sprite from the atlas's
 * JSON text, with null for whatever cannot be found or read there.
 */
#include "engine/ui/SpriteAssets.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/system/Resources.h"

namespace engine::sprite_assets {

namespace {

// False when the key is missing, is no array, or has another length than N; out is then untouched,
// which lets Described keep its defaults.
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

// The sprite as its atlas describes it, without touching the device.
std::shared_ptr<Sprite> Described(std::string_view path) {
    // Only the first slash divides: "ui/icons/star" is the entry "icons/star" of atlases/ui.json.
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    const auto text = resources::ReadText(std::string("atlases/") + std::string(path.substr(0, slash)) + ".json", true);
    if (!text) return nullptr;
    // Exceptions are off, so broken JSON gives a discarded value that fails the object test below.
    const auto document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object() || !document.contains("sprites")) return nullptr;
    const auto& sprites = document["sprites"];
    const auto entry = sprites.find(std::string(path.substr(slash + 1)));
    if (entry == sprites.end() || !entry->is_object()) return nullptr;
    std::array<float, 2> size{};
    std::array<float, 2> pivot{0.5f, 0.5f};
    std::array<float, 4> border{};
    // Size is required; a sprite without pivot or border gets the centre and no border.
    if (!Numbers(*entry, "size", size)) return nullptr;
    Numbers(*entry, "pivot", pivot);
    Numbers(*entry, "border", border);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(path);
    sprite->size = {size[0], size[1]};
    sprite->pivot = {pivot[0], pivot[1]};
    sprite->border = {border[0], border[1], border[2], border[3]};
    return sprite;
}

} // namespace

std::shared_ptr<Sprite> Load(std::string_view path) {
    // A missing sprite is reported by whoever asked for it, with its own file and line.
    if (Graphics::Started()) return Sprites::Find(path, false);
    return Described(path);
}

void Register() {
    Assets::Register<Sprite>([](const std::string& path) { return Load(path); });
}

} // namespace engine::sprite_assets
