/*
 * Passes the quests' requests on to the current world, its interface, the avatar or the dialog
 * view, looking the receiver up afresh on each call. OpenWorld is the common gate: it accepts a
 * world only once it is initialised, and OpenHud and Avatar are built on it. CinematicClear,
 * IsClosing and SetBookUsable go round that gate, and the dialog functions ask the controller's
 * view instead of the world. Only OpenedWorld keeps a reference between calls, so that a queued
 * step can later test the very world it was queued in.
 */
#include "quests/quests/QuestWorld.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/animation/Cutscene.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "presentation/dialogs/DialogView.h"
#include "quests/book/DialogBook.h"
#include "quests/book/Look.h"
#include "quests/story/DialogLogbook.h"
#include "world/agents/AgentOrrin.h"
#include "world/map/CameraControls.h"
#include "world/map/Slot.h"
#include "world/map/World.h"
#include "world/map/WorldTrigger.h"
#include "world/map/WorldUI.h"

namespace brindlemoor::QuestWorld {

namespace {

// A world that exists but is not yet initialised counts as none, so callers need just one null
// test.
World* OpenWorld() {
    World* world = World::Current();
    return world && world->Inited() ? world : nullptr;
}

WorldUI* OpenHud() {
    return OpenWorld() ? WorldUI::Current() : nullptr;
}

// Null without an open world as well as in a world that has no character.
AgentOrrin* Avatar() {
    World* world = OpenWorld();
    return world ? world->Character() : nullptr;
}

} // namespace

bool IsOpen() {
    return OpenWorld() != nullptr;
}

// `wasOpen` is computed from `world`, which works because `world` is declared first in the class;
// members are initialised in declaration order, not in the order written here.
OpenedWorld::OpenedWorld() : world(OpenWorld()), wasOpen(static_cast<bool>(world)) {}

// Tests the remembered world, not the current one: if world A was open and B has replaced it, the
// answer is false even though a world is open.
bool OpenedWorld::Holds() const {
    if (!wasOpen) return true;
    // The reference is stored as a plain component; the cast back is valid because the constructor
    // puts nothing but a World into it.
    const auto* open = static_cast<const World*>(world.Get());
    return open && open->Inited();
}

bool IsClosing() {
    const World* world = World::Current();
    return world && world->Closing();
}

// The cast carries the number over unchanged, so both enums must keep equal values: MODEL has to
// be 8 in WorldUI too.
void CinematicSet(Cinematic state) {
    if (WorldUI* hud = OpenHud()) hud->CinematicStateSet(static_cast<WorldUI::CinematicState>(state));
}

void CinematicClear(Cinematic state) {
    // Clearing is always allowed, also while the world is being torn down, so that no state outlives its owner.
    if (WorldUI* hud = WorldUI::Current()) hud->CinematicStateClear(static_cast<WorldUI::CinematicState>(state));
}

bool HasCinematics() {
    const WorldUI* hud = OpenHud();
    return hud && hud->HasCinematics();
}

// The world's own camera comes first; without a world, its camera control or that control's
// camera, a camera found in the scene stands in.
engine::Camera* WorldCamera() {
    if (World* world = OpenWorld(); world && world->CameraControl())
        if (engine::Camera* camera = world->CameraControl()->WorldCamera()) return camera;
    return engine::Scenes::FindObjectOfType<engine::Camera>();
}

bool HasSlot(std::string_view slotId) {
    World* world = OpenWorld();
    return world && world->GetSlot(slotId);
}

// A caller that waits for the returned time goes on at once when no world is open.
float PanToSlot(std::string_view slotId) {
    World* world = OpenWorld();
    return world ? world->PanToSlot(slotId) : 0;
}

void PanToSlotInstant(std::string_view slotId) {
    if (World* world = OpenWorld()) world->PanToSlotInstant(slotId);
}

// `world` needs no test of its own, since an avatar is found only in an open world. An unknown
// slot leaves the avatar where it is.
void CharacterWarp(std::string_view slotId) {
    World* world = OpenWorld();
    AgentOrrin* avatar = Avatar();
    if (!avatar) return;
    if (Slot* slot = world->GetSlot(slotId)) avatar->WarpTo(slot->GetNode().Position(), slot->GetNode().Rotation());
}

void CharacterMove(std::string_view slotId) {
    World* world = OpenWorld();
    AgentOrrin* avatar = Avatar();
    if (!avatar) return;
    if (Slot* slot = world->GetSlot(slotId)) avatar->MoveTo(slot->GetNode().Position(), slot->GetNode().Rotation());
}

void CharacterLook(const Look& look) {
    if (AgentOrrin* avatar = Avatar()) {
        avatar->LookOverride(look);
        // With an avatar present, this function does not write to the save game itself; that is
        // left to LookOverride.
        return;
    }
    // Without the avatar the look still reaches the save game, so the choice is kept.
    if (Model* model = Controller::Model(); model && model->GameSave()) model->GameSave()->character.OverrideWith(look);
}

void CharacterAction(std::string_view id) {
    if (AgentOrrin* avatar = Avatar()) avatar->Action(std::string(id));
}

bool CharacterHasTrigger(std::string_view id) {
    const AgentOrrin* avatar = Avatar();
    return avatar && avatar->HasTrigger(std::string(id));
}

void CharacterActivity(std::string_view id, float value) {
    if (AgentOrrin* avatar = Avatar()) avatar->Activity(std::string(id), value);
}

bool SetCutsceneSpeed(std::string_view name, float speed) {
    World* world = OpenWorld();
    engine::Cutscene* cutscene = world ? world->GetCutscene(name) : nullptr;
    if (!cutscene) return false;
    cutscene->SetSpeed(speed);
    return true;
}

// An empty section name selects the whole cutscene. Without a world or a cutscene of that name,
// `ended` is dropped uncalled, so the caller must continue by itself on false.
bool PlayCutscene(std::string_view name, std::string_view section, std::function<void()> ended) {
    World* world = OpenWorld();
    engine::Cutscene* cutscene = world ? world->GetCutscene(name) : nullptr;
    if (!cutscene) return false;
    return section.empty() ? cutscene->Play(std::move(ended)) : cutscene->PlaySection(section, std::move(ended));
}

void ProcessCustomTrigger(std::string_view target, std::string_view content, float value) {
    if (World* world = OpenWorld()) world->ProcessCustomTrigger(target, content, value);
}

void ActivateArea(std::string_view areaId) {
    World* world = OpenWorld();
    if (WorldTrigger* area = world ? world->GetArea(areaId) : nullptr) area->Activate();
}

Quest* GetQuest(const QuestData& quest) {
    World* world = OpenWorld();
    return world ? world->GetQuest(&quest) : nullptr;
}

// The set-up captures the task and the effect by reference, so it relies on AddDialog running it
// before this call returns.
bool OpenLogbook(TaskData& task, const EffectData& effect) {
    DialogView* view = Controller::DialogView();
    return view && view->AddDialog<DialogLogbook>([&](DialogLogbook& dialog) { dialog.Init(task, effect); });
}

void OpenBook() {
    if (DialogView* view = Controller::DialogView())
        view->AddDialog<DialogBook>([](DialogBook& dialog) { dialog.Init(); });
}

// Needs the interface but not an initialised world, so the button can still be switched while the
// world is going away.
void SetBookUsable(bool usable) {
    WorldUI* hud = WorldUI::Current();
    if (engine::Button* book = hud ? hud->ButtonBook() : nullptr) book->SetInteractable(usable);
}

bool HasDialogs() {
    const DialogView* view = Controller::DialogView();
    return view && view->HasDialogs();
}

void HideDialogs() {
    if (DialogView* view = Controller::DialogView()) view->HideDialogs();
}

void ClearDialogs() {
    if (DialogView* view = Controller::DialogView()) view->Clear(true);
}

void TutorialTrigger(TutorialNode::Trigger /*trigger*/) {
    // TODO: TutorialManagerUI.OnTrigger through Controller.Tutorial (levels/tutorials).
}

void CollectAchievement(int /*id*/) {
    // TODO: AchievementsManager.CollectAchievement(id, true, false) through Controller.AchievementsManager
    // (online/achievements).
}

} // namespace brindlemoor::QuestWorld
