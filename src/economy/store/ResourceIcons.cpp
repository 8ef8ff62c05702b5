/*
 * Picks the picture for a resource: the one it carries, if set, otherwise the sprite found under
 * "ui/" plus its text name, which is the sole route when just the kind is given.
 */
#include "economy/store/ResourceIcons.h"

#include <fmt/format.h>

#include "economy/resources/Resource.h"
#include "economy/resources/ResourceType.h"
#include "engine/render/Sprite.h"

namespace brindlemoor {

std::shared_ptr<engine::Sprite> ResourceIcon(const Resource& resource) {
    if (resource.icon) return resource.icon;
    return engine::Sprites::Find("ui/" + resource.IconText());
}

std::shared_ptr<engine::Sprite> ResourceIcon(ResourceType type) {
    return engine::Sprites::Find(fmt::format("ui/{}", IconText(type)));
}

} // namespace brindlemoor
