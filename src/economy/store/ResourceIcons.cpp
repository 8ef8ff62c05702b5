#include "economy/store/ResourceIcons.h"

#include "economy/resources/Resource.h"
#include "engine/render/Sprite.h"

namespace brindlemoor {

std::shared_ptr<engine::Sprite> ResourceIcon(const Resource& resource) {
    if (resource.icon) return resource.icon;
    return engine::Sprites::Find("ui/" + resource.IconText());
}

} // namespace brindlemoor
