/*
 * Fills the dialog from a level definition, then carries the player's booster choice into play.
 * Init stores the retry flag and the end reason first, because the Play label and both buttons
 * depend on them. A retry goes through the running GameModel, while a fresh start has the
 * Controller load the game scene. Opening hides the world interface and closing shows it again,
 * but Play does not. Booster slots and goal items spawned by Init are given back in Destroy.
 */
#include "levels/dialogs/DialogLevelStart.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/SceneData.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/BoosterItem.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/DialogGoalItem.h"
#include "levels/dialogs/LevelDialogs.h"
#include "levels/play/Game.h"
#include "presentation/localization/Localize.h"
#include "presentation/widgets/ButtonRegular.h"
#include "world/agents/AgentOrrin.h"
#include "world/map/World.h"
#include "world/map/WorldUI.h"

namespace brindlemoor {
namespace {

constexpr int TEXT_PLAY = 71;
constexpr int TEXT_RETRY = 354;
constexpr int TEXT_RETRY_LIFE = 72;
constexpr int TEXT_COLLECT = 73;

/// The world map is open, rather than a level scene.
bool OnWorldMap() {
    return Game::Instance() == nullptr;
}

/// The world's heads-up interface, while a world scene is loaded.
WorldUI* WorldInterface() {
    // WorldUI is asked for only while a World exists. Callers must take null to mean that there is
    // no interface to change.
    return World::Current() ? WorldUI::Current() : nullptr;
}

} // namespace

void DialogLevelStart::Describe(engine::Description<DialogLevelStart>& type) {
    type.Base<DialogBase>();
    type.Field("title", &DialogLevelStart::title);
    type.Field("levelNumber", &DialogLevelStart::levelNumber);
    type.Field("titleIcon", &DialogLevelStart::titleIcon);
    type.Field("titleIconHolder", &DialogLevelStart::titleIconHolder);
    type.Field("background", &DialogLevelStart::background);
    type.Field("goalsText", &DialogLevelStart::goalsText);
    type.Field("goalHolder", &DialogLevelStart::goalHolder);
    type.Field("boosterHolder", &DialogLevelStart::boosterHolder);
    type.Field("boostersGO", &DialogLevelStart::boostersGO);
    type.Field("noboostersGO", &DialogLevelStart::noboostersGO);
    type.Field("buttonPlay", &DialogLevelStart::buttonPlay);
    type.Field("playButtonHolder", &DialogLevelStart::playButtonHolder);
    type.Field("shadowDark", &DialogLevelStart::shadowDark);
    type.Field("shadowLight", &DialogLevelStart::shadowLight);
    type.Field("backDefault", &DialogLevelStart::backDefault);
    type.Field("backHard", &DialogLevelStart::backHard);
    type.Field("backNoBoosters", &DialogLevelStart::backNoBoosters);
    type.Operation("OnPlayClick", &DialogLevelStart::OnPlayClick);
    type.Operation("OnCloseClick", &DialogLevelStart::OnCloseClick);
}
ENGINE_REGISTER(DialogLevelStart);

void DialogLevelStart::Init(std::shared_ptr<TLevel> shown, bool retry, LevelEndReason endReason) {
    DialogBase::Init();
    isRetry = retry;
    reason = endReason;
    Prefs().SetInt("firstTimeBuy", 0);
    Prefs().Save();

    level = std::move(shown);
    // A null level ends the setup here: the retry flag and reason are set, but no boosters or
    // goals are spawned and the world interface is left as it was.
    if (!level) return;
    Model* model = Controller::Model();
    if (Localize* label = title.Get()) label->SetParameters(level->id);
    if (engine::Label* number = levelNumber.Get()) number->SetText(std::to_string(level->id));

    const bool hard = level->difficulty == Difficulty::HARD;
    if (Localize* label = title.Get())
        if (engine::Label* text = label->textObject()) text->SetColor(hard ? HARD_TITLE_COLOR : engine::Color::White());
    if (titleIconHolder) titleIconHolder->SetActive(hard);
    if (background) background->SetSprite(hard ? backHard : backDefault);
    engine::LogInfo("RETRY {}", isRetry ? "True" : "False");

    if (ButtonRegular* button = buttonPlay.Get())
        if (Localize* label = button->Text()) {
            // A fresh start reads the same with or without invincibility. Only a retry names the
            // life it costs, and it leaves that out while invincibility runs.
            if (!isRetry)
                label->SetText(TEXT_PLAY, "Play");
            else if (model && model->HasInvincibility())
                label->SetText(TEXT_RETRY, "Retry");
            else
                label->SetText(TEXT_RETRY_LIFE, "Retry <sprite name=life> 1");
        }
    if (Localize* caption = goalsText.Get()) caption->SetText(TEXT_COLLECT, "COLLECT:");

    if (level->useBoosters) AddBoosters();
    // Judged by the slots really spawned, not by useBoosters: a level that allows boosters but has
    // them all disabled gets the layout without boosters.
    const bool anyBooster = !boosters.empty();
    if (shadowDark) shadowDark->SetActive(!anyBooster);
    if (shadowLight) shadowLight->SetActive(anyBooster);
    if (boostersGO) boostersGO->SetActive(anyBooster);
    if (noboostersGO) noboostersGO->SetActive(!anyBooster);
    // Must come after the choice between backHard and backDefault, because it replaces either one.
    // A hard level without booster slots keeps its title colour and icon but shows backNoBoosters.
    if (!anyBooster && background) background->SetSprite(backNoBoosters);
    if (playButtonHolder) playButtonHolder->GetNode().SetAsLastSibling();

    LevelDialogs::SpawnGoals(*level, goalHolder ? &goalHolder->GetNode() : nullptr, goals,
                             [](const LevelDialogs::ShownGoal&) { return -1; });

    ShowWorldInterface(false);
    // TODO: TutorialManagerUI.OnTrigger (levels/tutorials) hears LEVEL_START_OPEN here, and TUTORIAL_BOOSTER on
    // level 9, once the world tutorials are built; Controller::Tutorial() is none until then.
}

// Collects the allowed kinds with their slot indexes first, then spawns an item for each kind that
// has a resource object. AddBoosters only appends, so the list has to be empty when Init runs.
void DialogLevelStart::AddBoosters() {
    const auto disabled = [this](ResourceType kind) {
        return std::ranges::find(level->disabledBoosters, kind) != level->disabledBoosters.end();
    };
    std::vector<std::pair<ResourceType, int>> slots;
    const bool freeTiles = level->FreeTileCount() >= 1;
    // The bomb and the keg are offered only if the level has at least one free tile; the missile
    // does not depend on that.
    if (freeTiles) {
        if (!disabled(ResourceType::BOOST_BOMB)) slots.emplace_back(ResourceType::BOOST_BOMB, 0);
        if (!disabled(ResourceType::BOOST_KEG)) slots.emplace_back(ResourceType::BOOST_KEG, 1);
    }
    // Indexes are fixed by kind and do not close up. With free tiles and the bomb disabled, the
    // keg keeps 1 and the missile 2; without free tiles the missile is the sole candidate and
    // takes 0.
    if (!disabled(ResourceType::BOOST_MISSILE)) slots.emplace_back(ResourceType::BOOST_MISSILE, freeTiles ? 2 : 0);
    const Model* model = Controller::Model();
    ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    for (const auto& [kind, index] : slots) {
        Resource* held = resources ? resources->GetResourceObject(kind) : nullptr;
        // Without a model or resource manager held is null for every kind, so no slot appears and
        // Init falls back to the layout without boosters.
        if (!held) continue;
        if (auto* slot =
                Harrowfen::Utils::Pooler::Spawn<BoosterItem>(boosterHolder ? &boosterHolder->GetNode() : nullptr))
            boosters.push_back(&slot->Init(*held, index, isRetry));
    }
}

void DialogLevelStart::ShowWorldInterface(bool visible) {
    if (WorldUI* hud = WorldInterface()) hud->SetVisibility(visible, false);
}

void DialogLevelStart::OnPlayClick() {
    Model* model = Controller::Model();
    if (model && model->CurrentLevelId() == 3) LevelDialogs::SendTutorialStepOnce("tutorial_step_level_start_3", 150);
    LevelDialogs::PlayTap();

    // Stays unset unless a slot is selected, so RestartLevel can tell no choice from a list. The
    // choice is read before Hide, since Destroy hands the slots back.
    std::optional<std::vector<ResourceType>> chosen;
    for (const BoosterItem* slot : boosters) {
        if (!slot->IsSelected()) continue;
        if (!chosen) chosen.emplace();
        chosen->push_back(slot->GetResourceType());
    }

    // Has to precede Hide to have an effect on this closing; the tap sound has already been
    // played.
    SetPlayCloseSound(false);
    Hide();
    if (model) model->Save(false);
    // The level scene is already open, so the running GameModel restarts it. The lost attempt is
    // reported with its stored reason before the restart begins.
    if (isRetry) {
        if (GameModel* flow = Game::Model()) {
            flow->SendLevelLose(reason);
            flow->RestartLevel(std::move(chosen));
        }
        return;
    }
    // A fresh start loads the game scene, whose data takes a plain list: an unset choice becomes
    // an empty one.
    if (Controller* controller = Controller::Instance(); controller && model)
        controller->OpenGame(model->CurrentWorld(), LoadingStyle::POSTITS,
                             GameSceneData{chosen ? std::move(*chosen) : std::vector<ResourceType>{}});
}

// There are three ways out. A retry ends the lost level through LevelExit with the stored reason,
// a fresh start on the world map just closes, and a fresh start opened from within a level scene,
// as after a win, loads the world.
void DialogLevelStart::OnCloseClick() {
    LevelDialogs::PlayTap();
    Hide();
    ShowWorldInterface(true);
    if (isRetry) {
        if (GameModel* flow = Game::Model()) flow->LevelExit(reason);
        return;
    }
    if (!OnWorldMap())
        if (Controller* controller = Controller::Instance())
            if (Model* model = Controller::Model())
                controller->OpenWorld(model->CurrentWorld(), LoadingStyle::POSTITS, WorldSceneData{});
}

bool DialogLevelStart::OnBackPress() {
    OnCloseClick();
    return true;
}

// Tapping beside the dialog counts as closing it, so on a retry it also leaves the level.
void DialogLevelStart::OnShadeClick() {
    OnCloseClick();
}

void DialogLevelStart::Destroy() {
    // The world HUD set Orrin going to play when it opened the dialog; the pose ends with the dialog.
    if (World* world = World::Current())
        if (AgentOrrin* orrin = world->Character()) orrin->GameEnd();
    // Drops this dialog's share of the definition, after which Level() returns null until the next
    // Init.
    level.reset();
    // Slots and goals go back before the base class tears the dialog down, so a reused dialog does
    // not show the last level's items.
    Harrowfen::Utils::Pooler::DestroyPoolable(&boosters);
    LevelDialogs::ReleaseGoals(goals);
    DialogBase::Destroy();
    // TODO: TutorialManagerUI.OnTrigger (levels/tutorials) hears LEVEL_START_CLOSE, which closes the booster
    // tutorial.
}

} // namespace brindlemoor
