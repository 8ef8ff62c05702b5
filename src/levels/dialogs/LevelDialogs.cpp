/*
 * Works out which goals a level's dialogs list, and reaches the rules, the tap sound and one-time
 * analytics even when the game state is absent. SpawnGoals draws on ShownGoals, which draws on
 * RulesFor, so the world's rules decide which goals get an item. The caller owns the list of items
 * and hands it to ReleaseGoals when done.
 */
#include "levels/dialogs/LevelDialogs.h"

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "engine/system/Preferences.h"
#include "foundation/utils/Pooler.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/DialogGoalItem.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "online/analytics/AnalyticsEvents.h"
#include "presentation/audio/AudioManager.h"

namespace brindlemoor::LevelDialogs {

const GameData* RulesFor(const TLevel& level) {
    // The open level's rules serve only when their id matches this level's world; a level of
    // another world falls through to the model.
    if (const GameModel* flow = Game::Model(); flow && flow->Data() && flow->Data()->id == level.world)
        return flow->Data().get();
    Model* model = Controller::Model();
    if (!model) return nullptr;
    // The load has to come first, since the next line reads what the model then holds. The caller
    // gets a borrowed pointer, not ownership.
    model->LoadGameData(level);
    return model->GameData().get();
}

std::vector<ShownGoal> ShownGoals(const TLevel& level) {
    std::vector<ShownGoal> shown;
    const GameData* rules = RulesFor(level);
    // A world without rules shows no goals rather than failing.
    if (!rules) return shown;
    for (const auto& goal : level.goals) {
        const TGoal* definition = rules->GetGoal(goal.id);
        if (!definition || definition->type == TGoal::Type::SPECIAL) continue;
        shown.push_back({definition, goal.value});
    }
    return shown;
}

void SpawnGoals(const TLevel& level, engine::Node* holder, std::vector<DialogGoalItem*>& into,
                const std::function<int(const ShownGoal&)>& value) {
    for (const ShownGoal& goal : ShownGoals(level))
        if (auto* item = Harrowfen::Utils::Pooler::Spawn<DialogGoalItem>(holder))
            into.push_back(&item->Init(*goal.definition, value(goal)));
}

void ReleaseGoals(std::vector<DialogGoalItem*>& goals) {
    Harrowfen::Utils::Pooler::DestroyPoolable(&goals);
}

const Settings& Rules() {
    // Static because a reference is returned, so the defaults must outlive the call.
    static const Settings defaults;
    const Model* model = Controller::Model();
    return model && model->HasSettings() ? model->Settings() : defaults;
}

void PlayTap() {
    if (Controller::Instance())
        if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::tap);
}

void SendTutorialStepOnce(const char* marker, int step) {
    engine::Preferences& prefs = Prefs();
    if (prefs.HasKey(marker)) return;
    TutorialStep(step).Send();
    // Saved at once after sending, so that a later run finds the marker and does not send the step
    // again.
    prefs.SetInt(marker, 1);
    prefs.Save();
}

} // namespace brindlemoor::LevelDialogs
