/*
 * Registers a component that describes no fields and adds no behaviour.
 */
#include "board/pieces/PieceSpawner.h"

namespace brindlemoor {

void PieceSpawner::Describe(engine::Description<PieceSpawner>& /*type*/) {}
ENGINE_REGISTER(PieceSpawner);

} // namespace brindlemoor
