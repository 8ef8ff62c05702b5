// The pictures of the resource kinds, for the interface.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {
struct Sprite;
}

namespace brindlemoor {

class Resource;
enum class ResourceType : std::int32_t;

/// The kind's own picture when the interface gave it one, else the interface atlas's picture of its rich-text name.
std::shared_ptr<engine::Sprite> ResourceIcon(const Resource& resource);
/// The interface atlas's picture of the kind's rich-text name.
std::shared_ptr<engine::Sprite> ResourceIcon(ResourceType type);

} // namespace brindlemoor
