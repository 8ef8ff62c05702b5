// End caps of drawn lines, kept as a record for line content; nothing in the game draws them.
#pragma once

#include <memory>

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace Harrowfen::Utils {

enum class EndCap { Front = 0, Both = 1, Mirror = 2, Back = 3, None = 4 };

struct CapInfo {
    EndCap capType = EndCap::None;
    std::shared_ptr<const engine::Material> material;
    std::shared_ptr<const engine::Texture> texture;
    float ratio1 = 0;
    float ratio2 = 0;
    float offset = 0;

    CapInfo() = default;
    CapInfo(EndCap capType, std::shared_ptr<const engine::Material> material,
            std::shared_ptr<const engine::Texture> texture, float ratio1, float ratio2, float offset)
        : capType(capType),
          material(std::move(material)),
          texture(std::move(texture)),
          ratio1(ratio1),
          ratio2(ratio2),
          offset(offset) {}
};

} // namespace Harrowfen::Utils
