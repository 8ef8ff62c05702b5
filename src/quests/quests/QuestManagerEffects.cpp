// Turning a task's effects into steps of the model's action queue.
#include <algorithm>

#include "app/ActionItem.h"
#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/system/Preferences.h"
#include "online/analytics/AnalyticsEvents.h"
#include "quests/book/Look.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/QuestModel.h"
#include "quests/quests/QuestWorld.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

// A marker compared with the whole content of a CHARACTER_LOOK effect. Content that merely
// contains it is parsed as look JSON like other text.
constexpr std::string_view EFFECT_DATA = "#DATA";
// The two keys live in the player's stored preferences. Renaming one makes its value read as 0
// again, so players who had already reported the step would report it once more.
constexpr std::string_view PREF_CUTSCENE_STEP = "tutorial_step_cutscene";
constexpr std::string_view PREF_DIALOGUE_STEP = "tutorial_step_dialogue";
constexpr int TUTORIAL_STEP_CUTSCENE = 10;
constexpr int TUTORIAL_STEP_DIALOGUE = 20;

using Cinematic = QuestWorld::Cinematic;
using Item = std::shared_ptr<ActionItem>;

// Gives the log lines their mode: "*" for a step run instantly, "-" for one played at its normal
// pace.
std::string_view Mark(bool instant) {
    return instant ? "*" : "-";
}

/// The first time only: the analytics step and its marker.
void TutorialStepOnce(std::string_view preference, int step) {
    // A missing key reads as 0, which means not yet reported. The step is sent before the marker
    // is written, so a stop between the two repeats the step later instead of losing it.
    if (Prefs().GetInt(preference, 0) != 0) return;
    TutorialStep(step).Send();
    Prefs().SetInt(preference, 1);
    Prefs().Save();
}

// Puts the arguments in the order ActionItem takes them, with an empty string before the instant
// flag. A step without a condition gets an empty one; a step that learns its own length sets
// waitAfter from inside its action.
Item Step(float wait, ActionItem::Action action, bool instant, float waitAfter = 0, ActionItem::Condition until = {}) {
    return std::make_shared<ActionItem>(wait, std::move(action), waitAfter, std::move(until), std::string(), instant);
}

/// A step of work in the world that queued it: once that world has closed (behind a level, or for another world)
/// the step does nothing and waits for nothing.
Item WorldStep(const QuestWorld::OpenedWorld& opened, float wait, ActionItem::Action action, bool instant,
               ActionItem::Condition until = {}) {
    // The world is tested when the step runs, not when it is queued, because earlier steps in the
    // queue may take long enough for the world to close in between.
    auto guarded = [opened, action = std::move(action)](ActionItem& item) {
        if (opened.Holds()) action(item);
    };
    // An empty condition is left empty, since the wrapper would otherwise call a function that
    // isn't there. With one present, a closed world counts as fulfilled, so the queue does not
    // wait for something that can no longer happen.
    if (until) until = [opened, until = std::move(until)] { return !opened.Holds() || until(); };
    return Step(wait, std::move(guarded), instant, 0, std::move(until));
}

} // namespace

// Walks the list in order and hands each effect to QueueEffect, which either adds a step to the
// queue, puts one into deferred for the caller to append later, or skips the effect. The actions
// run later, so a check made here sees the game as it is at queueing time, and one inside a lambda
// sees it at playing time.
void QuestManager::ProcessEffects(TaskData* task, const std::vector<EffectData>& effects, bool instant,
                                  std::vector<std::shared_ptr<ActionItem>>& deferred) {
    // Cleared before the early returns, so the caller finds an empty list and not the steps of a
    // previous call when there is nothing to do.
    deferred.clear();
    if (!model || !task || effects.empty()) return;
    // The steps outlive this call, so they need an owning pointer to the task. A task that cannot
    // be shared gets no steps.
    const std::shared_ptr<TaskData> shared = Share(task);
    if (!shared) return;
    for (const EffectData& effect : effects) {
        // A higher cutscene speed shortens the delay: 3 seconds at speed 2 become 1.5.
        const float wait = effect.delay / model->CutscenesSpeed();
        engine::LogInfo("$Tasks# Process Effect {}/{} {}, {},{},{}", task->QuestId(), task->id, TypeName(effect.type),
                        wait, effect.content, instant);
        QueueEffect(shared, effect, instant, wait, deferred);
    }
    // Queued after the loop so that it follows the steps added above, even if those effects were
    // all skipped. The deferred steps are not in the queue yet at this point. Instant processing
    // sets neither cinematic state, so it needs no closing step.
    if (!instant) {
        AddAction("END CINEMATICS", Step(
                                        0,
                                        [this](ActionItem&) {
                                            // The story data lasts until the end of the sequence.
                                            // A CHARACTER_LOOK with "#DATA" therefore has to be
                                            // queued in the list before this step to find it.
                                            effectData.clear();
                                            QuestWorld::CinematicClear(Cinematic::PANNING);
                                            QuestWorld::CinematicClear(Cinematic::CUTSCENE);
                                        },
                                        false));
    }
}

void QuestManager::QueueEffect(const std::shared_ptr<TaskData>& task, const EffectData& effect, bool instant,
                               float wait, std::vector<std::shared_ptr<ActionItem>>& deferred) {
    // The quest is reached through the task, so a task passed in here must have its quest set.
    const QuestData& quest = *task->quest;
    const std::string_view label = TypeName(effect.type);
    const auto queue = [&](Item item) { AddAction(label, std::move(item)); };
    // Empty content means the quest's own place: with slotId "well", an empty content pans to
    // "well" and the content "gate" pans to "gate". Character effects fall back to slotCharacterId
    // instead. Both are copied strings, which the lambdas capture by value.
    const std::string slot = effect.content.empty() ? quest.slotId : effect.content;
    const std::string characterSlot = effect.content.empty() ? quest.slotCharacterId : effect.content;
    // The step keeps what it names alive: it may run after the book's row or the world's view that queued it.
    const EffectData* named = &effect;
    // Remembers the world that is open while the effect is queued. The lambdas copy it and ask
    // Holds() when they run.
    const QuestWorld::OpenedWorld opened;

    switch (effect.type) {
        case EffectData::Type::UNLOCK:
            queue(Step(
                wait,
                [this, questId = effect.questId, taskId = effect.taskId, instant, opened](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: {} Unlock {}/{}", Mark(instant), questId, taskId);
                    // Behind a level or another world the quests are read again from the save when the world opens: an
                    // unlock now would only hide the new scene's dialogs and start effects that have no world to play
                    // in.
                    if (!opened.Holds()) return;
                    // The last argument is addToActionQueue. It is false because this code already
                    // runs as a step of the queue and has had its wait.
                    UnlockTask(questId, taskId, instant, false);
                },
                instant));
            break;
        case EffectData::Type::PAN_TO_SLOT:
            if (instant) break;
            queue(WorldStep(
                opened, wait,
                [slot](ActionItem& item) {
                    engine::LogInfo("$Tasks# EFFECT: - Pan {}", slot);
                    // PANNING stays set after the pan ends and is cleared by the closing step of
                    // ProcessEffects, so several pans in a row count as one cinematic.
                    if (QuestWorld::IsOpen()) QuestWorld::CinematicSet(Cinematic::PANNING);
                    // The pan's length is known only once it starts, so the action writes it into
                    // its own step: a result of 1.5 holds the queue for 1.5 seconds after the
                    // action, while zero or less leaves no wait.
                    if (const float seconds = QuestWorld::PanToSlot(slot); seconds > 0) item.waitAfter = seconds;
                },
                false));
            break;
        case EffectData::Type::PAN_TO_SLOT_INSTANT:
            // Queued in both modes, as the jump takes no time; it sets no cinematic state and adds
            // no wait after itself.
            queue(WorldStep(
                opened, wait,
                [slot, instant](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: {} Pan Instant {}", Mark(instant), slot);
                    QuestWorld::PanToSlotInstant(slot);
                },
                instant));
            break;
        case EffectData::Type::DELAY:
            if (instant) break;
            // The pause is the step's wait itself, and the action merely logs. It comes from
            // effect.value and not from the delay, so the cutscene speed does not change it.
            queue(Step(
                effect.value,
                [value = effect.value](ActionItem&) { engine::LogInfo("$Tasks# EFFECT: - Delay {}", value); }, false));
            break;
        case EffectData::Type::CHARACTER_LOOK:
            queue(Step(
                wait,
                [this, content = effect.content, instant](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: {} CharacterLook {}", Mark(instant), content);
                    // Read when the step runs, because effectData is filled by a story step that
                    // may still be waiting in the queue now. Empty text leaves the character's
                    // look as it is.
                    const std::string text = content == EFFECT_DATA ? effectData : content;
                    if (!text.empty()) QuestWorld::CharacterLook(Look::ParseJSON(text));
                },
                instant));
            break;
        case EffectData::Type::CHARACTER_WARP:
        case EffectData::Type::CHARACTER_MOVE: {
            // Checked while queueing: an unknown slot adds no step, so the sequence continues
            // without a gap.
            if (!QuestWorld::HasSlot(characterSlot)) break;
            const bool warp = effect.type == EffectData::Type::CHARACTER_WARP;
            queue(WorldStep(
                opened, wait,
                [characterSlot, warp, instant](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: {} {} {}", Mark(instant), warp ? "CharacterWarp" : "CharacterMove",
                                    characterSlot);
                    if (warp)
                        QuestWorld::CharacterWarp(characterSlot);
                    else
                        QuestWorld::CharacterMove(characterSlot);
                },
                instant));
            break;
        }
        case EffectData::Type::CHARACTER_ACTION:
            if (effect.content.empty()) break;
            // The step lasts until the character no longer holds the trigger, so the following
            // effect starts after the action was taken up.
            queue(WorldStep(
                opened, wait,
                [content = effect.content, instant](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: {} CharacterAction {}", Mark(instant), content);
                    QuestWorld::CharacterAction(content);
                },
                instant, [content = effect.content] { return !QuestWorld::CharacterHasTrigger(content); }));
            break;
        case EffectData::Type::CHARACTER_ACTIVITY:
            if (effect.content.empty()) break;
            // Unlike an action, an activity has no end condition, so the queue moves on as soon as
            // it has been started.
            queue(WorldStep(
                opened, wait,
                [content = effect.content, value = effect.value](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: CharacterActivity {}, {}", content, value);
                    QuestWorld::CharacterActivity(content, value);
                },
                instant));
            break;
        case EffectData::Type::CUTSCENE: {
            // The order of the tests matters: SetCutsceneSpeed also changes the cutscene, and the
            // instant test keeps it from being called when nothing will play. Its false result
            // skips the effect.
            if (instant || !QuestWorld::SetCutsceneSpeed(effect.content, model->CutscenesSpeed())) break;
            // Created without an action first, because the action needs a pointer to the finished
            // step. That pointer is weak: the step owns its action, and a shared pointer in it
            // would keep the step alive forever.
            auto item = Step(wait, {}, false);
            item->action = [weak = std::weak_ptr<ActionItem>(item), name = effect.content, section = effect.target,
                            opened](ActionItem& self) {
                engine::LogInfo("$Tasks# EFFECT: - CutScene {} @ {}", name, section);
                // Leaving before running is set lets the step finish at once.
                if (!opened.Holds()) return;
                if (QuestWorld::IsOpen()) QuestWorld::CinematicSet(Cinematic::CUTSCENE);
                TutorialStepOnce(PREF_CUTSCENE_STEP, TUTORIAL_STEP_CUTSCENE);
                // Must be set before PlayCutscene. The callback may run right away, as it does
                // below when the cutscene cannot play, and setting the flag afterwards would leave
                // the step running with nothing to end it.
                self.running = true;
                // Can be called after the step is gone, for instance when the queue was emptied
                // during playback. The lock then fails, and the cinematic state is still cleared.
                const auto ended = [weak] {
                    if (const auto step = weak.lock()) step->running = false;
                    QuestWorld::CinematicClear(Cinematic::CUTSCENE);
                };
                // A section the cutscene lacks, or a world already gone, must not hold the queue.
                if (!QuestWorld::PlayCutscene(name, section, ended)) ended();
            };
            queue(std::move(item));
            break;
        }
        case EffectData::Type::STORY:
            if (instant || !effect.storyNodes || effect.storyNodes->empty()) break;
            // The wait has a lower bound: a delay of 0 still waits 0.2 seconds, while a delay of 1
            // at speed 2 waits 0.5. The step captures a plain pointer to the effect, so the effect
            // list must stay in place until it has run.
            queue(Step(
                std::max(wait, STORY_MIN_WAIT),
                [task, named, opened](ActionItem&) {
                    // The dialogs of a level opened meanwhile are not the story's to close, nor to wait for.
                    if (!opened.Holds()) return;
                    TutorialStepOnce(PREF_DIALOGUE_STEP, TUTORIAL_STEP_DIALOGUE);
                    engine::LogInfo("$Tasks# EFFECT: - Add Story");
                    // Old dialogs are closed before the logbook opens, since the step ends when no
                    // dialog is left. In the reverse order the logbook would be closed along with
                    // them.
                    QuestWorld::ClearDialogs();
                    QuestWorld::OpenLogbook(*task, *named);
                },
                false, 0, [opened] { return !opened.Holds() || !QuestWorld::HasDialogs(); }));
            break;
        case EffectData::Type::MODEL_TRIGGER:
        case EffectData::Type::MODEL_WAIT_EVENT: {
            if (instant || effect.content.empty()) break;
            const bool trigger = effect.type == EffectData::Type::MODEL_TRIGGER;
            // The view and the model are looked up while queueing, so a model that appears through
            // an earlier step of the same list is not found here. A missing one is logged for a
            // trigger and passed over silently for a wait.
            Quest* view = QuestWorld::GetQuest(quest);
            if (!view) {
                if (trigger)
                    engine::LogWarning("$Tasks# Cannot find quest: {}/{}/{}", quest.id, task->id, effect.target);
                break;
            }
            QuestModel* found = view->GetModel(effect.target);
            if (!found) {
                if (trigger)
                    engine::LogWarning("$Tasks# Cannot find task model: {}/{}/{}", quest.id, task->id, effect.target);
                break;
            }
            // The reference does not keep the model alive. Get() gives null once it has been
            // removed, which both steps below test when they run.
            const engine::Ref<QuestModel> modelRef(found);
            if (trigger) {
                queue(Step(
                    wait,
                    [modelRef, content = effect.content, target = effect.target](ActionItem&) {
                        engine::LogInfo("$Tasks# EFFECT: - Model Trigger {}/{}", target, content);
                        if (QuestModel* shown = modelRef.Get()) shown->Trigger(content);
                    },
                    false));
            } else {
                // A model removed before its event ends the wait as well, and a model that drives no character, which
                // would never hear one, does not hold the story.
                queue(Step(
                    wait,
                    [content = effect.content, target = effect.target](ActionItem&) {
                        engine::LogInfo("$Tasks# EFFECT: - Wait Event {} @ {}", content, target);
                    },
                    false, 0,
                    [modelRef, content = effect.content] {
                        const QuestModel* shown = modelRef.Get();
                        // Compares with the last event the model heard, so the wait is over at
                        // once if that event is already the one named.
                        return !shown || !shown->HasModel() || !shown->HasAgent() || shown->LastEvent() == content;
                    }));
            }
            break;
        }
        case EffectData::Type::ACHIEVEMENT: {
            // Content that is not a number, empty content included, drops the effect without a
            // step.
            const auto id = engine::parse::Number<int>(effect.content);
            if (!id) break;
            // The step ends once no dialog is open, so what follows does not start behind one.
            queue(Step(
                wait,
                [id = *id, instant](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: {} Achievement {}", Mark(instant), id);
                    QuestWorld::CollectAchievement(id);
                },
                instant, 0, [] { return !QuestWorld::HasDialogs(); }));
            break;
        }
        case EffectData::Type::MODELS_CHANGE: {
            if (effect.target.empty()) break;
            // The target names a task of the same quest, which need not be the task whose effects
            // are processed. The step shares ownership of it, while the view is held by a
            // reference that may become null.
            const std::shared_ptr<TaskData> target = Share(quest.GetTask(effect.target));
            Quest* view = target ? QuestWorld::GetQuest(quest) : nullptr;
            if (!view) break;
            queue(Step(
                wait,
                [view = engine::Ref<Quest>(view), target, instant](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: {} ModelsChange {}", Mark(instant), target->id);
                    if (Quest* shown = view.Get()) shown->SetModels(instant, 0, target.get());
                },
                instant));
            break;
        }
        case EffectData::Type::LOAD_WORLD: {
            // The world is resolved while queueing, and an unknown id drops the effect. The lambda
            // keeps the pointer it found and does not look it up again.
            const auto world = effect.content.empty() ? nullptr : model->GetWorld(std::string_view(effect.content));
            if (!world) break;
            queue(Step(
                wait,
                [this, world](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: Load World {}", world->id);
                    // The active world is changed before saving, so the save already names the new
                    // world when it opens. Both happen even if there is no controller to open it.
                    model->SetActiveWorld(*world);
                    // TODO: PlayfabManager.SetStatistics(level, world order) (online/backend) and
                    // OffersManager.GOWUpdateUserProfile (economy/offers), once they exist.
                    model->Save(false);
                    if (Controller::Instance()) Controller::Instance()->OpenWorld(world, LoadingStyle::TRANSITION, {});
                },
                instant));
            break;
        }
        case EffectData::Type::PLAY_GAME: {
            const auto level = engine::parse::Number<int>(effect.target);
            // A number in the target limits the effect to that level: "7" is skipped while the
            // current level is 8. An empty or non-numeric target sets no limit. The level is
            // compared while queueing, not when the game opens.
            if (level && *level != model->CurrentLevelId()) break;
            // Deferred because opening the game leaves the world, and the steps queued for that
            // world would then do nothing. The caller appends it after the sequence.
            deferred.push_back(Step(
                wait,
                [this](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: Open Game");
                    model->Save(false);
                    if (Controller::Instance())
                        Controller::Instance()->OpenGame(model->CurrentWorld(), LoadingStyle::POSTITS, {});
                },
                instant));
            break;
        }
        case EffectData::Type::OPEN_TASKS:
            // Deferred so that the book opens after the sequence, and guarded so that it does not
            // open over a level or another world.
            deferred.push_back(WorldStep(
                opened, wait,
                [](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: Open Tasks");
                    QuestWorld::OpenBook();
                },
                instant));
            break;
        case EffectData::Type::CUSTOM: {
            if (effect.target.empty()) break;
            auto item = WorldStep(
                opened, wait,
                [target = effect.target, content = effect.content, value = effect.value](ActionItem&) {
                    engine::LogInfo("$Tasks# EFFECT: Custom {}:{}", target, content);
                    QuestWorld::ProcessCustomTrigger(target, content, value);
                },
                instant);
            // The same step goes to one of two places: appendToEnd leaves it to the caller with
            // the other deferred steps, otherwise it keeps its position among the effects of the
            // list.
            if (effect.appendToEnd)
                deferred.push_back(std::move(item));
            else
                queue(std::move(item));
            break;
        }
        // Effect types without a case add no step; ProcessEffects has still logged them.
        default: break;
    }
}

} // namespace brindlemoor
