#include "levels/play/ControllerGame.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "levels/play/Game.h"
#include "levels/tutorials/TutorialManager.h"

namespace brindlemoor {

void ControllerGame::Describe(engine::Description<ControllerGame>& type) {
    type.Base<ControllerLocal>();
    type.Field("tutorialManager", &ControllerGame::tutorialManager);
    type.Field("game", &ControllerGame::game);
}
ENGINE_REGISTER(ControllerGame);

ControllerGame* ControllerGame::Instance() {
    return dynamic_cast<ControllerGame*>(ControllerLocal::Instance());
}

void ControllerGame::Init() {
    // TODO: the level scene brings up its tutorial manager, its root and its debug panel here, in that order.
}

} // namespace brindlemoor
