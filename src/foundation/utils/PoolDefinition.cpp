/*
 * Binds the names used in scene and template content to a pool definition's fields; template_ is
 * not bound, since it is found when the part is created.
 */
#include "foundation/utils/PoolDefinition.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace Harrowfen::Utils {

void PoolDefinition::Describe(engine::Description<PoolDefinition>& type) {
    type.Field("templateObject", &PoolDefinition::templateObject);
    type.Field("resource", &PoolDefinition::resource);
    type.Field("initialInstanceCount", &PoolDefinition::initialInstanceCount);
    type.Field("maxInstanceCount", &PoolDefinition::maxInstanceCount);
    type.Field("warm", &PoolDefinition::warm);
}

} // namespace Harrowfen::Utils
