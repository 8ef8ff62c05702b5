#include "world/environment/PhotoEffect.h"

namespace brindlemoor {

void PhotoEffect::Describe(engine::Description<PhotoEffect>& /*type*/) {}
ENGINE_REGISTER(PhotoEffect);

// TODO: the flash itself is missing: its quad placed just beyond the camera's near plane and filling the view,
// faded in to `intensity` over `timeOn` and out over `timeOff` after the delay, then given back to its pool.
bool PhotoEffect::Init(float /*delay*/) {
    return false;
}

} // namespace brindlemoor
