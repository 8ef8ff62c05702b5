// How content names the pictures of images: "<atlas>/<name>".
#pragma once

#include <memory>
#include <string_view>

namespace engine {

struct Sprite;

namespace sprite_assets {

/// Lets content fields hold sprites by name. With a graphics device the atlases' sprites are used; without one (a
/// headless run, the content check) a sprite is read from its atlas's description alone, with its size, pivot and
/// borders for layout but no texture, so that a missing picture is still found. It takes the place of a loader
/// that needs the device.
void Register();

/// The sprite of a name as content fields receive it; null for an unknown one.
std::shared_ptr<Sprite> Load(std::string_view path);

} // namespace sprite_assets

} // namespace engine
