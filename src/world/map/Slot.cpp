/*
 * Describes a slot and its walking areas to the engine, the areas nested in their slot.
 */
#include "world/map/Slot.h"

namespace brindlemoor {

void Area::Describe(engine::Description<Area>& type) {
    type.Field("name", &Area::name);
    type.Field("points", &Area::points);
}

void Slot::Describe(engine::Description<Slot>& type) {
    type.Field("id", &Slot::id);
    type.Field("cameraPathPoint", &Slot::cameraPathPoint);
    type.Field("isCharacterSlot", &Slot::isCharacterSlot);
    // The described name is lower case, unlike the member, because areas() is the accessor.
    type.Field("areas", &Slot::Areas);
}
ENGINE_REGISTER(Slot);

} // namespace brindlemoor
