#include "quests/quests/QuestWorld.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "presentation/dialogs/DialogView.h"
#include "quests/book/DialogBook.h"
#include "quests/book/Look.h"
#include "quests/story/DialogLogbook.h"
#include "world/map/CameraControls.h"
#include "world/map/World.h"

namespace brindlemoor::QuestWorld {

// TODO: the world scene (ControllerWorld.instance with its World and WorldUI, world/map) answers these once it
// exists; until then no world is open, and the steps that need one end at once.
bool IsOpen() {
    return false;
}

bool IsClosing() {
    return false;
}

void CinematicSet(Cinematic /*state*/) {
    // TODO: WorldUI.CinematicStateSet (world/map).
}

void CinematicClear(Cinematic /*state*/) {
    // TODO: WorldUI.CinematicStateClear (world/map).
}

bool HasCinematics() {
    // TODO: WorldUI.HasCinematics (world/map).
    return false;
}

engine::Camera* WorldCamera() {
    // The open world's own camera; the first camera of the scenes would as likely be an interface's.
    if (World* world = World::Current(); world && world->Inited() && world->CameraControl())
        if (engine::Camera* camera = world->CameraControl()->WorldCamera()) return camera;
    return engine::Scenes::FindObjectOfType<engine::Camera>();
}

bool HasSlot(std::string_view /*slotId*/) {
    // TODO: World.GetSlot (world/map).
    return false;
}

float PanToSlot(std::string_view /*slotId*/) {
    // TODO: World.PanToSlot (world/map).
    return 0;
}

void PanToSlotInstant(std::string_view /*slotId*/) {
    // TODO: World.PanToSlotInstant (world/map).
}

void CharacterWarp(std::string_view /*slotId*/) {
    // TODO: AgentOrrin.WarpTo at the slot's position and rotation (world/agents).
}

void CharacterMove(std::string_view /*slotId*/) {
    // TODO: AgentOrrin.MoveTo the slot's position, ending with its rotation (world/agents).
}

void CharacterLook(const Look& look) {
    // TODO: AgentOrrin.LookOverride (world/agents), which also plays the change of clothes. Without the avatar the
    // look still reaches the save game, so the choice is kept.
    if (Model* model = Controller::Model(); model && model->GameSave()) model->GameSave()->character.OverrideWith(look);
}

void CharacterAction(std::string_view /*id*/) {
    // TODO: AgentOrrin.Action (world/agents).
}

bool CharacterHasTrigger(std::string_view /*id*/) {
    // TODO: AgentOrrin.HasTrigger (world/agents).
    return false;
}

void CharacterActivity(std::string_view /*id*/, float /*value*/) {
    // TODO: AgentOrrin.Activity (world/agents).
}

bool HasCutscene(std::string_view /*name*/) {
    // TODO: World.GetCutscene (world/map).
    return false;
}

bool PlayCutscene(std::string_view /*name*/, std::string_view /*section*/, float /*speed*/,
                  std::function<void()> /*ended*/) {
    // TODO: World.GetCutscene and the cutscene's play, of a section once or whole (world/map); false for a
    // section the cutscene lacks.
    return false;
}

void ProcessCustomTrigger(std::string_view /*target*/, std::string_view /*content*/, float /*value*/) {
    // TODO: World.ProcessCustomTrigger (world/map).
}

void ActivateArea(std::string_view /*areaId*/) {
    // TODO: World.GetArea and WorldTrigger.Activate (world/map).
}

Quest* GetQuest(const QuestData& /*quest*/) {
    // TODO: World.GetQuest (world/map).
    return nullptr;
}

bool OpenLogbook(TaskData& task, const EffectData& effect) {
    DialogView* view = Controller::Instance() ? Controller::DialogView() : nullptr;
    return view && view->AddDialog<DialogLogbook>([&](DialogLogbook& dialog) { dialog.Init(task, effect); });
}

void OpenBook() {
    if (DialogView* view = Controller::Instance() ? Controller::DialogView() : nullptr)
        view->AddDialog<DialogBook>([](DialogBook& dialog) { dialog.Init(); });
}

bool HasDialogs() {
    const DialogView* view = Controller::Instance() ? Controller::DialogView() : nullptr;
    return view && view->HasDialogs();
}

void HideDialogs() {
    if (DialogView* view = Controller::Instance() ? Controller::DialogView() : nullptr) view->HideDialogs();
}

void ClearDialogs() {
    if (DialogView* view = Controller::Instance() ? Controller::DialogView() : nullptr) view->Clear(true);
}

void TutorialTrigger(TutorialNode::Trigger /*trigger*/) {
    // TODO: TutorialManagerUI.OnTrigger through Controller.Tutorial (levels/tutorials).
}

void CollectAchievement(int /*id*/) {
    // TODO: AchievementsManager.CollectAchievement(id, true, false) through Controller.AchievementsManager
    // (online/achievements).
}

} // namespace brindlemoor::QuestWorld
