/*
 * Registers the probe's component type; its members are all defined inline.
 */
#include "AnimationProbe.h"

namespace engine::testing {

ENGINE_REGISTER(AnimationProbe)

} // namespace engine::testing
