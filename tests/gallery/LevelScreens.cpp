// The level's dialogs and a tutorial step as the level scene opens them, over the valley, with the rules of the
// farm and a level part way through.
#include <memory>

#include "Gallery.h"
#include "board/BoardPictures.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/DialogLevelCompleted.h"
#include "levels/dialogs/DialogLevelIntro.h"
#include "levels/dialogs/DialogLevelLose.h"
#include "levels/dialogs/DialogLevelQuit.h"
#include "levels/dialogs/DialogLevelStart.h"
#include "levels/dialogs/DialogLevelWin.h"
#include "levels/dialogs/DialogSureToQuit.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/DialogReceipe.h"
#include "levels/tutorials/TutorialArrow.h"
#include "levels/tutorials/TutorialHand.h"
#include "levels/tutorials/TutorialNarrator.h"
#include "levels/tutorials/TutorialReceipe.h"
#include "levels/tutorials/TutorialTap.h"
#include "presentation/dialogs/DialogView.h"

namespace {

using namespace brindlemoor;

/// The level flow of a farm level that has been played for a while.
class GalleryModel : public GameModel {
public:
    void Play(std::shared_ptr<TLevel> definition, int wheat, int carrots) {
        data = GameData::Load("FarmChains");
        level = std::make_shared<LevelData>(std::move(definition), data, &InterpreterEngine());
        level->moves = 14;
        for (LevelGoalData& goal : level->goals) goal.amount = goal.goalId == "wheat" ? wheat : carrots;
    }
};

std::shared_ptr<TLevel> FarmLevel(Difficulty difficulty = Difficulty::REGULAR) {
    auto level = std::make_shared<TLevel>();
    level->id = 12;
    level->world = "farm";
    level->difficulty = difficulty;
    level->goals = {{"wheat", 12}, {"carrot", 6}};
    level->limitType = Limit::MOVES;
    level->limit = 18;
    level->reward = 50;
    return level;
}

/// The scene root of a level, for the dialogs that read the level being played.
GalleryModel& Level(gallery::Sheet& sheet, int wheat = 9, int carrots = 6) {
    engine::Node& root = sheet.Canvas().GetScene()->AddRoot("Game");
    auto& model = root.AddComponent<GalleryModel>();
    root.AddComponent<Game>().model = &model;
    model.Play(FarmLevel(), wheat, carrots);
    return model;
}

DialogView& Dialogs() {
    engine::Node* root = engine::Scenes::InstantiateTemplate("DialogView");
    auto* view = root->GetComponent<DialogView>();
    view->Init();
    return *view;
}

/// Plays on until the dialog stands: its show clip or grow has run.
template <typename T>
T* Opened(T* dialog) {
    if (dialog) dialog->SetState(DialogState::OPEN);
    return dialog;
}

} // namespace

/// The texts that the game fills in with numbers, as they read once filled.
void Fill(gallery::Sheet& sheet, DialogBase* dialog, std::initializer_list<std::pair<const char*, const char*>> texts) {
    if (!dialog) return;
    for (const auto& [path, text] : texts) sheet.SetLiteral(dialog->GetNode(), path, text, false);
}

GALLERY_SCREEN(level_start) {
    sheet.Landscape();
    Level(sheet);
    Fill(sheet, Dialogs().AddDialog<DialogLevelStart>([](DialogLevelStart& dialog) {
        dialog.Init(FarmLevel(), false, LevelEndReason::NONE);
    }),
         {{"Panel/Ribbon/Title", "Level 12"}});
}

GALLERY_SCREEN(level_start_hard) {
    sheet.Landscape();
    Level(sheet);
    Fill(sheet, Dialogs().AddDialog<DialogLevelStart>([](DialogLevelStart& dialog) {
        dialog.Init(FarmLevel(Difficulty::HARD), false, LevelEndReason::NONE);
    }),
         {{"Panel/Ribbon/Title", "Level 12"}});
}

GALLERY_SCREEN(level_start_hard_retry) {
    sheet.Landscape();
    Level(sheet);
    Fill(sheet, Dialogs().AddDialog<DialogLevelStart>([](DialogLevelStart& dialog) {
        auto level = FarmLevel(Difficulty::HARD);
        level->useBoosters = false;
        dialog.Init(level, true, LevelEndReason::CLEAR);
    }),
         {{"Panel/Ribbon/Title", "Level 12"}, {"Panel/PlayHolder/Play/Label", "Retry"}});
}

GALLERY_SCREEN(level_intro) {
    sheet.Landscape();
    Level(sheet);
    Dialogs().AddDialog<DialogLevelIntro>([](DialogLevelIntro& dialog) { dialog.Init(FarmLevel()); });
}

GALLERY_SCREEN(level_quit) {
    sheet.Landscape();
    Dialogs().AddDialog<DialogLevelQuit>([](DialogLevelQuit& dialog) { dialog.Init([] {}); });
}

GALLERY_SCREEN(level_sure_to_quit) {
    sheet.Landscape();
    Fill(sheet, Dialogs().AddDialog<DialogSureToQuit>([](DialogSureToQuit& dialog) {
        dialog.Init({}, {}, LevelEndReason::LOSE_TIME, {ResourceType::COIN, 900, 0});
    }),
         {{"Panel/Buy/Label", "Play On 900"}});
}

GALLERY_SCREEN(level_lose_moves) {
    sheet.Landscape();
    Level(sheet, 9, 6);
    Fill(sheet,
         Dialogs().AddDialog<DialogLevelLose>([](DialogLevelLose& dialog) { dialog.Init(LevelEndReason::LOSE_MOVES); }),
         {{"Panel/Buy/Label", "Play On 900"}});
}

GALLERY_SCREEN(level_lose_helper) {
    sheet.Landscape();
    Level(sheet, 11, 6);
    auto* dialog = Opened(
        Dialogs().AddDialog<DialogLevelLose>([](DialogLevelLose& opened) { opened.Init(LevelEndReason::LOSE_TIME); }));
    if (dialog) dialog->OnCloseClick();
}

GALLERY_SCREEN(level_lose_placement) {
    sheet.Landscape();
    Level(sheet, 3, 2);
    Fill(sheet, Dialogs().AddDialog<DialogLevelLose>([](DialogLevelLose& dialog) {
        dialog.Init(LevelEndReason::LOSE_PLACEMENT);
    }),
         {{"Panel/Ribbon/Title", "No possible moves"}});
}

GALLERY_SCREEN(level_completed) {
    sheet.Landscape();
    GalleryModel& model = Level(sheet, 12, 6);
    Dialogs().AddDialog<DialogLevelCompleted>([&model](DialogLevelCompleted& dialog) {
        dialog.Init(std::shared_ptr<LevelData>(model.Level(), [](LevelData*) {}));
    });
}

GALLERY_SCREEN(level_win) {
    sheet.Landscape();
    GalleryModel& model = Level(sheet, 12, 6);
    Fill(sheet, Dialogs().AddDialog<DialogLevelWin>([&model](DialogLevelWin& dialog) {
        dialog.Init(*model.Level(), LevelEndReason::WIN);
    }),
         {{"Panel/Next/Number/Value", "13"}});
}

GALLERY_SCREEN(level_recipe) {
    sheet.Landscape();
    GalleryModel& model = Level(sheet);
    if (const TState* root = model.Data()->GetRootChain("carrot"))
        Dialogs().AddDialog<DialogReceipe>([root](DialogReceipe& dialog) { dialog.Init(*root, root); });
}

GALLERY_SCREEN(tutorial_step) {
    sheet.Landscape();
    GalleryModel& model = Level(sheet);
    Dialogs();
    sheet.Add("Shade");
    engine::Node& view = sheet.Canvas();
    using Harrowfen::Utils::Pooler;
    Pooler::Spawn<TutorialArrow>(&view)->Init({-120, -60}, {60, 200}, 0);
    Pooler::Spawn<TutorialTap>(&view)->Init({120, -260}, {0.5f, 0.5f}, 0, 0);
    // The hand carries the piece of its slot, as in play.
    const TAddition* seed = model.Data()->GetAddition("seed_wheat");
    Pooler::Spawn<TutorialHand>(&view)
        ->Init(view.TransformPoint({-200, -520, 0}), {0, -160}, 0)
        .Carry(seed ? BoardPicture(seed->animation.GetSprite(), false) : nullptr);
    Pooler::Spawn<TutorialNarrator>(&view)->Init(
        {900, "Drag the seed onto the shining patch to sow it."}, {796, "Got it!"}, {0, 380}, "HAPPY", [] {}, false);
    Pooler::Spawn<TutorialReceipe>(&view)->Init("carrot", {0, 150});
    sheet.SetGameText(sheet.Add("TutorialOrrinBubble", {0.5f, 0.5f}, {60, -400}), "Bubble/Text", 1102,
                      "The canyon. At last!");
}
