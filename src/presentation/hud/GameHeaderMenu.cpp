/*
 * Drives a level's fold-out menu: its button waits off the left edge, ShowMenu slides it in, and a
 * flag on the state machine folds the items out or back. Opening starts a countdown that closes
 * the menu again, and the sound and quit handlers go through Open first, so each tap restarts it.
 * A confirmed quit ends the level through the game model. Destroy stops the slide and the
 * countdown and clears both flags.
 */
#include "presentation/hud/GameHeaderMenu.h"

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "engine/animation/StateMachine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/dialogs/DialogLevelQuit.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialManager.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"

namespace brindlemoor {
namespace {

/// The menu button waits this far off the left edge until it slides in: past its own width and its outline.
constexpr float HIDDEN_X = -120;
constexpr float SLIDE_SECONDS = 0.3f;
// Both strings have to match the parameter and state names in the animator's own data.
constexpr std::string_view OPENED = "opened";
constexpr std::string_view INITIAL = "INITIAL";

void PlayTap() {
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::tap);
}

} // namespace

// The strings are the names the members are registered under, separate from the C++ identifiers,
// so renaming a member here does not rename its entry.
void GameHeaderMenu::Describe(engine::Description<GameHeaderMenu>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("autoCloseDelay", &GameHeaderMenu::autoCloseDelay);
    type.Field("animator", &GameHeaderMenu::animator);
    type.Field("hamburger", &GameHeaderMenu::hamburger);
    type.Field("audioButtonImage", &GameHeaderMenu::audioButtonImage);
    type.Field("iconAudioAll", &GameHeaderMenu::iconAudioAll);
    type.Field("iconAudioMusicMuted", &GameHeaderMenu::iconAudioMusicMuted);
    type.Field("iconAudioNone", &GameHeaderMenu::iconAudioNone);
    type.Operation("OnMenuClick", &GameHeaderMenu::OnMenuClick);
    type.Operation("OnAudioClick", &GameHeaderMenu::OnAudioClick);
    type.Operation("OnQuitClick", &GameHeaderMenu::OnQuitClick);
}
ENGINE_REGISTER(GameHeaderMenu);

void GameHeaderMenu::SetHamburgerX(float x) {
    auto* rect = hamburger ? hamburger->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    glm::vec2 at = rect->AnchoredPosition();
    at.x = x;
    rect->SetAnchoredPosition(at);
}

// Starts the initial state from its beginning instead of calling Close, so the menu begins folded.
// The button then waits off screen until ShowMenu.
void GameHeaderMenu::Init() {
    ShowAudioStatus();
    isOpen = false;
    if (animator) {
        animator->SetBool(OPENED, false);
        animator->Play(INITIAL, 0, 0);
    }
    SetHamburgerX(HIDDEN_X);
}

// The icon stays as it was when there is no audio manager or no image.
void GameHeaderMenu::ShowAudioStatus() {
    const AudioManager* audio = Controller::AudioManager();
    engine::Image* icon = audioButtonImage.Get();
    if (!audio || !icon) return;
    audio->CheckAudioStatus([&] { icon->SetSprite(iconAudioAll); }, [&] { icon->SetSprite(iconAudioMusicMuted); },
                            [&] { icon->SetSprite(iconAudioNone); });
}

void GameHeaderMenu::ShowMenu(float delay) {
    // Set before the delay and the slide have run, so OnQuitClick already accepts a tap while the
    // button is still moving.
    isShown = true;
    auto* rect = hamburger ? hamburger->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    engine::Ref<engine::RectTransform> target(rect);
    // A second call would otherwise leave two tweens writing the same x.
    engine::Tween::KillTarget(*hamburger);
    // Both closures test the Ref at every step, so a transform that has gone leaves the tween with
    // nothing to move. OUT_BACK overshoots: on the way from -120 to 0 the button passes a little
    // to the right of 0 and then settles.
    engine::Tween::To(
        *hamburger, [target] { return target ? target->AnchoredPosition().x : 0.0f; },
        [target](float x) {
            if (!target) return;
            glm::vec2 at = target->AnchoredPosition();
            at.x = x;
            target->SetAnchoredPosition(at);
        },
        SHOWN_X, SLIDE_SECONDS)
        .Delay(delay)
        .Ease(engine::Ease::OUT_BACK);
}

void GameHeaderMenu::Open() {
    engine::LogInfo("Menu Open");
    isOpen = true;
    if (animator) animator->SetBool(OPENED, true);
    // Leaves one countdown at a time. With a delay of 4 seconds, a menu opened at 0 and tapped at
    // 3 closes at 7; the older countdown would have closed it at 4.
    StopAllRoutines();
    StartRoutine(AutoClose());
}

engine::Routine GameHeaderMenu::AutoClose() {
    co_await engine::Seconds{autoCloseDelay};
    // Close stops all routines, this one included, so it has to stay the last step.
    Close();
}

void GameHeaderMenu::Close() {
    StopAllRoutines();
    isOpen = false;
    if (animator) animator->SetBool(OPENED, false);
}

// Ignored while a dialog is open, after the level has ended and during a tutorial. A missing
// dialog view, model or controller does not block the tap.
void GameHeaderMenu::OnMenuClick() {
    const DialogView* dialogs = DialogView::Instance();
    if (dialogs && dialogs->HasDialogs()) return;
    const GameModel* model = Game::Model();
    if (model && model->Level() && model->Level()->ended) return;
    const ControllerGame* controller = ControllerGame::Instance();
    const TutorialManager* tutorial = controller ? controller->GetTutorialManager() : nullptr;
    if (tutorial && tutorial->HasTutorial()) return;
    PlayTap();
    if (isOpen)
        Close();
    else
        Open();
}

void GameHeaderMenu::OnAudioClick() {
    Open();
    // The status is cycled first so that the icon and the save below both see the new setting.
    if (AudioManager* audio = Controller::AudioManager()) audio->CycleAudioStatus();
    ShowAudioStatus();
    if (Model* model = Controller::Model()) model->Save(false);
}

void GameHeaderMenu::OnQuitClick() {
    Open();
    // Before ShowMenu a tap still opens the menu and sounds, but asks nothing; Quit asks
    // regardless.
    if (isShown) AskToQuit();
    PlayTap();
}

void GameHeaderMenu::Quit() {
    Open();
    AskToQuit();
    PlayTap();
}

void GameHeaderMenu::AskToQuit() {
    if (DialogView* dialogs = DialogView::Instance())
        dialogs->AddDialog<DialogLevelQuit>([this](DialogLevelQuit& opened) {
            // The answer comes later, when the menu may be gone, so the callback holds a Ref and
            // tests it.
            opened.Init([menu = engine::Ref<GameHeaderMenu>(this)] {
                if (menu) menu->OnQuit();
            });
        });
}

void GameHeaderMenu::OnQuit() {
    // The flag and the lost life are saved before the level is ended and left, so both are stored
    // by the time the exit begins.
    Prefs().SetInt("GameUnfinished", 0);
    Prefs().Save();
    if (Model* model = Controller::Model()) {
        model->RemoveLife();
        model->Save(false);
    }
    if (GameModel* level = Game::Model()) {
        level->LevelEnd(LevelEndReason::QUIT);
        level->LevelExit(LevelEndReason::QUIT);
    }
}

void GameHeaderMenu::Destroy() {
    if (hamburger) engine::Tween::KillTarget(*hamburger);
    isOpen = false;
    isShown = false;
    StopAllRoutines();
}

} // namespace brindlemoor
