#include "levels/play/ControllerGame.h"

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "levels/play/Game.h"
#include "levels/tutorials/TutorialManager.h"
#include "presentation/dialogs/DialogView.h"

namespace brindlemoor {

void ControllerGame::Describe(engine::Description<ControllerGame>& type) {
    type.Base<ControllerLocal>();
    type.Field("debugToggle", &ControllerGame::debugToggle);
    type.Field("tutorialManager", &ControllerGame::tutorialManager);
    type.Field("game", &ControllerGame::game);
}
ENGINE_REGISTER(ControllerGame);

ControllerGame* ControllerGame::Instance() {
    return dynamic_cast<ControllerGame*>(ControllerLocal::Instance());
}

void ControllerGame::Init() {
    if (!game) game = engine::Scenes::FindObjectOfType<Game>();
    if (TutorialManager* tutorial = tutorialManager.Get()) tutorial->Init(game.Get());
    if (Game* root = game.Get()) root->Init();
    // TODO: the level debug panel binds here (GameDebug.Init with the game, tools/debug) and is hidden with its
    // toggle once it exists.
    if (debugToggle) debugToggle->SetActive(false);
    if (DialogView* dialogs = DialogView::Instance()) dialogs->SetCinematicBars(false);
}

Game* ControllerGame::GetGame() const {
    return game.Get();
}

TutorialManager* ControllerGame::GetTutorialManager() const {
    return tutorialManager.Get();
}

bool ControllerGame::IsDebugActive() const {
    // TODO: the level debug panel (GameDebug, tools/debug) answers here once it exists.
    return false;
}

void ControllerGame::Destroy() {
    if (TutorialManager* tutorial = tutorialManager.Get()) tutorial->Destroy();
    if (Game* root = game.Get()) root->Destroy();
    game.Reset();
    tutorialManager.Reset();
    ControllerLocal::Destroy();
}

} // namespace brindlemoor
