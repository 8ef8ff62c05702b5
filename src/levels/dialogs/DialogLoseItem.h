// The badge of what continuing adds: five moves, another number of moves, or seconds.
#pragma once

#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"
#include "levels/play/GameModel.h"

namespace engine {
class Label;
class Node;
} // namespace engine

namespace brindlemoor {

class DialogLoseItem : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<DialogLoseItem>& type);

    DialogLoseItem& Init(LevelEndReason reason);

private:
    engine::Ref<engine::Node> moves5;
    engine::Ref<engine::Node> moves;
    engine::Ref<engine::Label> movesText;
    engine::Ref<engine::Node> time;
    engine::Ref<engine::Label> timeText;
};

} // namespace brindlemoor
