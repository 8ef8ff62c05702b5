/*
 * Runs a world scene from opening to closing: it gathers the scene's places, spawns the avatar and
 * the tap marker, sets up the quests' tasks, saves, and lowers the graphics quality when frames
 * come too slowly. OnCreate makes the world current, Init opens it, and Destroy undoes the
 * opening, called directly or through OnDestroy. Init's order matters, since markers must become
 * slots before slots are gathered, and a start slot is needed before the camera and avatar can be
 * placed. Most later steps rely on the lists and references Init fills, and check for those that
 * stayed empty.
 */
#include "world/map/World.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "engine/animation/Cutscene.h"
#include "engine/audio/AudioBankLoader.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "engine/system/Window.h"
#include "engine/ui/EventSystem.h"
#include "foundation/utils/Pooler.h"
#include "levels/play/ControllerLocal.h"
#include "online/analytics/Analytics.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/HeaderUI.h"
#include "quests/book/CollectableChest.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskData.h"
#include "world/agents/AgentOrrin.h"
#include "world/map/CameraControls.h"
#include "world/map/CustomTrigger.h"
#include "world/map/ModelMarkers.h"
#include "world/map/Slot.h"
#include "world/map/Waypoint.h"
#include "world/map/WorldDefinition.h"
#include "world/map/WorldTrigger.h"
#include "world/map/WorldUI.h"

namespace brindlemoor {
namespace {

engine::Ref<World> current;

/// Frames of the warm-up before the first measurement, and of a measurement, in seconds' worth.
constexpr int WARM_UP_SECONDS = 8;
constexpr int MEASURE_SECONDS = 10;
/// Below these rates the quality is lowered a step, for a target of 60 or more and for one of 30.
constexpr double LOW_RATE_FAST = 50;
constexpr double LOW_RATE_SLOW = 25;
/// Where the saved pose of the avatar is set aside: far off every navigation mesh.
constexpr float UNUSED_POSE = 10000;

} // namespace

void World::Describe(engine::Description<World>& type) {
    type.Field("cameraControl", &World::cameraControl);
    type.Field("areaHoder", &World::areaHoder);
    type.Field("slotHoder", &World::slotHoder);
    type.Field("cutsceneHolder", &World::cutsceneHolder);
    type.Field("directionalLight", &World::directionalLight);
    type.Field("characterScale", &World::characterScale);
    type.Field("clickableLayers", &World::clickableLayers);
    type.Field("characterStartSlot", &World::characterStartSlot);
    type.Field("startSlot", &World::startSlot);
    type.Field("startingAngle", &World::startingAngle);
    type.Field("footstepEvent", &World::footstepEvent);
    type.Field("bankLoader", &World::bankLoader);
    type.Field("musicEmitter", &World::musicEmitter);
    type.Field("ambienceEmitter", &World::ambienceEmitter);
    type.Field("snapshotEmitter", &World::snapshotEmitter);
    type.Field("lightProbeEnabled", &World::lightProbeEnabled);
    type.Field("lightProbeDark", &World::lightProbeDark);
    type.Field("lightProbeLight", &World::lightProbeLight);
    type.Field("lightProbeIntensity", &World::lightProbeIntensity);
    type.Field("effects", &World::effects);
    type.Operation("PlayAudio", &World::PlayAudio);
    type.Operation("CharacterTakePhoto", &World::CharacterTakePhoto);
    type.Operation("CharacterPrologueInit", &World::CharacterPrologueInit);
}
ENGINE_REGISTER(World);

// Null until a world is created and again once the current one is destroyed, so callers must check
// it.
World* World::Current() {
    return current.Get();
}

AgentOrrin* World::Character() const {
    return character.Get();
}

CameraControls* World::CameraControl() const {
    return cameraControl.Get();
}

Waypoint* World::GetWaypoint() const {
    return waypoint.Get();
}

void World::OnCreate() {
    current = this;
    if (Controller* controller = Controller::Instance()) {
        // Removing first keeps the handler from being registered twice if OnCreate runs again.
        controller->OnQualityUpdate.Remove(this, &World::OnQualityChange);
        controller->OnQualityUpdate.Add(this, &World::OnQualityChange);
    }
    // The event tells only of later changes, so the present quality is applied by hand.
    OnQualityChange();
    customTriggers.clear();
    // Only components on the world's own node are searched; a custom trigger on a child node is
    // not gathered.
    for (const auto& component : GetNode().Components())
        if (auto* trigger = dynamic_cast<CustomTrigger*>(component.get())) customTriggers.emplace_back(trigger);
}

void World::OnDestroy() {
    // A world that was never opened has only its quality handler and the current reference to
    // undo.
    if (inited) Destroy();
    if (Controller* controller = Controller::Instance())
        controller->OnQualityUpdate.Remove(this, &World::OnQualityChange);
    // If another world has become current in the meantime, its reference must stay.
    if (current.Get() == this) current.Reset();
}

// Run this once per opening, with Destroy before the next: the back-press handler is added without
// being removed first.
void World::Init(WorldSceneData data) {
    engine::LogInfo("#World#Init");
    inited = true;
    engine::SetScreenMaySleep(true);
    if (auto* events = engine::EventSystem::Current()) events->SetMultiTouch(true);
    Model* model = Controller::Model();
    const auto definition = model ? model->CurrentWorld() : nullptr;
    if (definition) Analytics::SetScene(definition->worldScene);
    // The id the scene was opened for comes first, and the model's current world fills in only
    // when that is empty. This id later picks the save record.
    if (const auto* local = ControllerLocal::Instance()) worldId = local->OpenedForWorld();
    if (worldId.empty() && definition) worldId = definition->id;

    if (Controller* controller = Controller::Instance()) {
        controller->OnBackPress.Add(this, &World::OnBackPress);
        if (HeaderUI* header = Controller::HeaderUI()) header->SetVisiblity(true, false);
    }

    // The scene's models bring their places as empties: they become slots and areas before they are gathered.
    ModelMarkers::Apply(GetNode());
    areas.clear();
    if (areaHoder) {
        std::vector<WorldTrigger*> found;
        areaHoder->GetComponentsInChildren(found, true);
        for (WorldTrigger* area : found) {
            // Paired with the Destroy call that each gathered area gets when the world closes.
            area->Init();
            areas.emplace_back(area);
        }
    }
    slots.clear();
    if (slotHoder) {
        std::vector<Slot*> found;
        slotHoder->GetComponentsInChildren(found, true);
        for (Slot* slot : found) slots.emplace_back(slot);
    }
    // A slot linked in the scene wins over the name. The lookup by name has to wait until the
    // slots are gathered above.
    if (!characterStartSlot && !startSlot.empty()) characterStartSlot = GetSlot(startSlot);
    cutscenes.clear();
    if (cutsceneHolder) {
        std::vector<engine::Cutscene*> found;
        cutsceneHolder->GetComponentsInChildren(found, true);
        for (engine::Cutscene* cutscene : found) cutscenes.emplace_back(cutscene);
    }

    if (auto* marker = Harrowfen::Utils::Pooler::Spawn<Waypoint>(&GetNode())) waypoint = marker->Init();
    // The spawn may give nothing, so each use of the avatar from here on checks for it.
    character = Harrowfen::Utils::Pooler::Spawn<AgentOrrin>(&GetNode());
    if (character && definition && definition->id == WorldDefinition::WORLD_PROLOGUE)
        if (engine::Cutscene* intro = GetCutscene("intro")) {
            // The avatar exists only from the spawn above, so the prologue's intro gets its actors
            // here and not from the scene.
            intro->SetActor(1, &character->GetNode());
            if (engine::Node* body = character->Body()) intro->SetActor(2, body);
        }

    SeedCollectable();
    PlaceCameraAndAvatar();
    if (character) character->Init(data.IsFromGame, characterScale);
    // The mix rides with the avatar; a world without one keeps its own.
    engine::AudioEmitter* mix = character && character->snapshot() ? character->snapshot() : snapshotEmitter.Get();
    if (AudioManager* audio = Controller::Instance() ? Controller::AudioManager() : nullptr)
        audio->InitWorld(musicEmitter.Get(), ambienceEmitter.Get(), mix, bankLoader.Get());

    if (model) {
        QuestManager& questManager = model->QuestManager();
        // Subscribed before the quest manager's Init, so that a task activated during it already
        // reaches this world.
        questManager.OnTaskActivate.Remove(this, &World::OnTaskActivate);
        questManager.OnTaskActivate.Add(this, &World::OnTaskActivate);
        questManager.Init();
        for (TaskData* task : questManager.GetAllLastTasks()) SetTask(task, true);
        // A visit leaves interrupted quests as they are; otherwise they are completed once the
        // last tasks have been set.
        if (!data.IsVisit) questManager.CompleteInterrupted();
    }
    DoUpdateLP();
    if (WorldUI* hud = WorldUI::Current(); hud && hud->GetOrrinFinder())
        hud->GetOrrinFinder()->SetCharacter(character ? &character->GetNode() : nullptr);

    // A negative count is the warm-up. At a target of 60 it starts at -480, so the slow frames
    // just after opening are not measured.
    perfCount = -WARM_UP_SECONDS * engine::Time::TargetFrameRate();
    doPerfCheck = true;
    UpdateCollectables();
}

// A saved record gives the camera its place; without one the camera goes to the start slot's rail
// distance and the starting angle. The avatar goes to the start slot in both cases, and stays
// where it was spawned if there is none.
void World::PlaceCameraAndAvatar() {
    Model* model = Controller::Model();
    GameSave* save = model ? model->GameSave() : nullptr;
    SaveWorld* record = save && !worldId.empty() ? save->GetWorld(worldId) : nullptr;
    if (record) {
        // The pose is written at every save but set aside here, off the navigation mesh, and not tried: the avatar
        // starts at his slot, so that a walk broken off mid-way cannot leave him somewhere he could not have stood.
        record->characterPosition = glm::vec3{UNUSED_POSE};
        engine::LogInfo("Load camera position");
        if (cameraControl) cameraControl->SetCameraPosition(record->cameraPosition);
    } else if (cameraControl && characterStartSlot) {
        cameraControl->SetCameraPositionAndAngle(characterStartSlot->cameraPathPoint, startingAngle);
    }
    if (!character || !characterStartSlot) return;
    engine::Node& node = character->GetNode();
    node.SetPosition(characterStartSlot->GetNode().Position());
    // Only the slot's heading is taken, so a tilted slot still leaves the avatar upright.
    node.SetLocalEulerAngles({0, characterStartSlot->GetNode().EulerAngles().y, 0});
    // The pose is read back from the node, so the warp gets the world rotation that results from
    // the local angles set above.
    character->WarpTo(node.Position(), node.Rotation());
}

void World::Save(GameSave& saveGame) {
    Model* model = Controller::Model();
    const ControllerLocal* local = ControllerLocal::Instance();
    // Only the record of the world this scene shows, and none once the save game it was opened with is gone.
    SaveWorld* record = model && local ? local->SaveRecord(*model) : nullptr;
    // The record must be the very object held by the given save game. Otherwise nothing is
    // written, the quests' state included.
    if (!record || record != saveGame.GetWorld(record->id)) return;
    if (cameraControl) record->cameraPosition = cameraControl->GetCameraPosition();
    if (character) {
        // The destination is stored, not the present position, so a save in mid-walk records where
        // the avatar is heading.
        record->characterPosition = character->GetDestination();
        record->characterRotation = engine::EulerFromQuat(character->GetTargetRotation());
    }
    if (model) model->QuestManager().Save(saveGame);
}

void World::Destroy() {
    if (!inited) return;
    // Cleared at the start, so that OnDestroy after a direct call does not take the world down
    // twice.
    inited = false;
    StopAllRoutines();
    // TODO: close any world tutorial (TutorialManagerUI.CloseTutorial, levels/tutorials).
    if (Controller* controller = Controller::Instance()) {
        controller->OnBackPress.Remove(this, &World::OnBackPress);
        controller->OnQualityUpdate.Remove(this, &World::OnQualityChange);
    }
    // The finder lets go of the avatar before the avatar is handed to the pooler below.
    if (WorldUI* hud = WorldUI::Current(); hud && hud->GetOrrinFinder()) hud->GetOrrinFinder()->SetCharacter(nullptr);
    Harrowfen::Utils::Pooler::DestroyPoolable(character);
    Harrowfen::Utils::Pooler::DestroyPoolable(waypoint);
    slots.clear();
    cutscenes.clear();
    for (const auto& area : areas)
        if (area) area->Destroy();
    areas.clear();
    // Unsubscribed before the quests go, so that a task activated while they are being destroyed
    // no longer reaches this world.
    if (Model* model = Controller::Model()) model->QuestManager().OnTaskActivate.Remove(this, &World::OnTaskActivate);
    // The flag is up just while the two lists below are walked. Nothing called from these loops
    // may add to or remove from them, as that would upset the iteration.
    closing = true;
    for (auto& quest : quests) Harrowfen::Utils::Pooler::DestroyPoolable(quest);
    quests.clear();
    for (auto& chest : collectables) Harrowfen::Utils::Pooler::DestroyPoolable(chest);
    collectables.clear();
    closing = false;
    doPerfCheck = false;
}

void World::Update() {
    if (doPerfCheck) StepPerfCheck();
}

// Counts frames, not time. At a target of 60, frames -480 to -1 are skipped, the clock is read at
// frame 0 and again at frame 600. If those 600 frames took 12 seconds, the rate is 50 and the
// quality goes down a step.
void World::StepPerfCheck() {
    ++perfCount;
    if (perfCount < 0) return;
    const int target = engine::Time::TargetFrameRate();
    if (perfCount == 0) time = engine::Time::Elapsed();
    if (perfCount < MEASURE_SECONDS * target) return;
    // Switched off before the checks below, so an early return ends the measuring until something
    // switches it on again.
    doPerfCheck = false;
    const double elapsed = engine::Time::Elapsed() - time;
    if (elapsed == 0) return;
    const double rate = perfCount / elapsed;
    Controller* controller = Controller::Instance();
    if (!controller) return;
    // The bounds of 59 and 29 also admit targets a frame short of 60 and 30. At a target of 30,
    // 300 frames in 12 seconds give 25, which is low enough; a target under 29 never lowers the
    // quality.
    if (target >= 59) {
        if (rate <= LOW_RATE_FAST) controller->QualityDowngrade();
    } else if (rate <= LOW_RATE_SLOW && target >= 29) {
        controller->QualityDowngrade();
    }
    // Read after the step down, so reaching the lowest setting checked here ends the measuring.
    if (controller->Quality() == GraphicsQuality::MISERY) return;
    // Later rounds wait one second's worth of frames instead of eight, which lets a change of
    // quality settle before the next measurement.
    perfCount = -engine::Time::TargetFrameRate();
    doPerfCheck = true;
}

// Without a controller the quality counts as high, so the effects stay on.
void World::OnQualityChange() {
    if (!effects) return;
    const Controller* controller = Controller::Instance();
    const auto quality = controller ? controller->Quality() : GraphicsQuality::HIGH;
    // The comparison relies on the enum's values rising with the quality; keep that order when
    // adding a level.
    effects->SetActive(static_cast<int>(quality) >= static_cast<int>(GraphicsQuality::MID));
}

// Stores the values as well as sending them, so a later DoUpdateLP sends the same ones. Whether
// the probes are enabled is left unchanged.
void World::SetLP(engine::Color light, engine::Color dark, float intensity) {
    lightProbeLight = light;
    lightProbeDark = dark;
    lightProbeIntensity = intensity;
    DoUpdateLP();
}

// These are global shader values, not the world's own: the last world to send them decides how
// they look. Changing the fields alone shows nothing until this runs.
void World::DoUpdateLP() {
    engine::Shader::SetGlobalKeyword("LIGHTPROBES_GLOBAL", lightProbeEnabled);
    engine::Shader::SetGlobalColor("LP_ColorDark", lightProbeDark);
    engine::Shader::SetGlobalColor("LP_ColorLight", lightProbeLight);
    engine::Shader::SetGlobalFloat("LP_Intensity", lightProbeIntensity);
}

void World::OnBackPress() {
    DialogView* dialogs = DialogView::Instance();
    // An open dialog has the first claim on the key, and one that takes it ends the handling here.
    if (dialogs && dialogs->OnBackPress()) return;
    // With nothing to close, the back key leaves the game for the background, as a phone's does.
    if (engine::Engine::Exists())
        if (engine::Window* window = engine::Engine::Get().GetWindow()) window->Minimize();
}

// The sound comes from the world node's position, not from the avatar's.
void World::PlayAudio(std::string evt) {
    if (AudioManager* audio = Controller::Instance() ? Controller::AudioManager() : nullptr)
        audio->PlaySoundByName(evt, GetNode().Position());
}

void World::CharacterTakePhoto() {
    if (character) character->TakePhoto();
}

void World::CharacterPrologueInit() {
    if (!character) return;
    // Read in degrees, a heading of -319 is the same as 41.
    character->WarpTo({-14.3f, -0.272f, 2.76f}, engine::QuatFromEuler({0, -319, 0}));
    // Only the body is hidden; the avatar's own node is not switched off.
    if (engine::Node* body = character->Body()) body->SetActive(false);
}

} // namespace brindlemoor
