// The pictures of the resource kinds, for the interface.
#pragma once

#include <memory>

namespace engine {
struct Sprite;
}

namespace brindlemoor {

class Resource;

/// The kind's own picture when the interface gave it one, else the interface atlas's picture of its rich-text name.
std::shared_ptr<engine::Sprite> ResourceIcon(const Resource& resource);

} // namespace brindlemoor
