// The picture of a book entry or a dialogue answer: a shipped picture by name, or a photograph of the icon's
// models, taken by the snapshot camera.
#pragma once

#include <memory>

namespace engine {
class RenderTexture;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class BookIcon;

/// The picture and, for a photograph, the texture it shows, which its holder keeps while it is shown.
struct BookIconPicture {
    static constexpr float SNAPSHOT_PIXELS = 256;

    /// None for an icon of no kind, a picture that cannot be loaded, a photograph without models or without a
    /// snapshot camera.
    static BookIconPicture Take(const BookIcon& icon);

    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::RenderTexture> snapshot;
};

} // namespace brindlemoor
