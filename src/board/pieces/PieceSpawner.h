// A marker of where pieces come from in the level scene; it does nothing of its own.
#pragma once

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

class PieceSpawner : public engine::Component {
public:
    static void Describe(engine::Description<PieceSpawner>& type);
};

} // namespace brindlemoor
