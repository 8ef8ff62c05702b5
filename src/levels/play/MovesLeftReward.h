// A leftover move of a won level, flown from the header's moves banner to a cell that then explodes for coins.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace brindlemoor {

class BoardTile;
class TState;

class MovesLeftReward : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<MovesLeftReward>& type);

    /// Flies from `source` to `target` (world points of the interface) after `delay`; on arrival the cell takes the
    /// state and explodes.
    virtual MovesLeftReward* Init(glm::vec3 source, glm::vec3 target, float delay, BoardTile* tile,
                                  std::string additionId, const TState* state);
};

} // namespace brindlemoor
