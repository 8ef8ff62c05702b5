// One pool as a scene or template sets it up on a pool part:
//
//     <Harrowfen.Utils.PoolerPart>
//       <PoolDefinitions>
//         <Pool templateObject="@Pools/Templates/Coin" initialInstanceCount="4" maxInstanceCount="20"/>
//         <Pool resource="pools/farm/TileItemGrass"/>
//         <Pool resource="economy/DialogShop" warm="true"/>
//       </PoolDefinitions>
//     </Harrowfen.Utils.PoolerPart>
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
template <typename T>
class Description;
} // namespace engine

namespace Harrowfen::Utils {

struct PoolDefinition {
    static constexpr std::int32_t DEFAULT_MAX_INSTANCE_COUNT = 10;

    static void Describe(engine::Description<PoolDefinition>& type);

    /// The template's pooled component, found when the part is created.
    engine::Ref<engine::Component> template_;
    /// A node of the scene to copy, or none.
    engine::Ref<engine::Node> templateObject;
    /// A template of the shipped content, by path; its name is the pool's key. Empty for none.
    std::string resource;
    /// Objects made in advance, when the template is in the scene.
    std::int32_t initialInstanceCount = 0;
    /// Most idle objects kept.
    std::int32_t maxInstanceCount = DEFAULT_MAX_INSTANCE_COUNT;
    /// A resource template read ahead, with its pictures, while a scene opens behind the loader (see
    /// `Pooler::WarmNext`), so that the first spawn in play reads no file.
    bool warm = false;
};

} // namespace Harrowfen::Utils
