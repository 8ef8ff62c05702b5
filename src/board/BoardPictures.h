// Pictures named by the rules and the templates: an empty name stands for no picture.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace brindlemoor {

inline std::shared_ptr<engine::Sprite> BoardPicture(std::string_view name, bool reportMissing = true) {
    return name.empty() ? nullptr : engine::Sprites::Find(name, reportMissing);
}

} // namespace brindlemoor
