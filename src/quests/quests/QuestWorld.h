// What the quests ask of the open world scene, its interface, the avatar and the dialogs that the story opens.
// Every call is safe without a world: it does nothing and answers that nothing is there, so a step that runs after
// the world has closed ends at once.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "levels/definition/TutorialNode.h"

namespace engine {
class Camera;
class Component;
} // namespace engine

namespace brindlemoor {

class EffectData;
class Quest;
class QuestData;
class TaskData;
struct Look;

namespace QuestWorld {

/// The world interface's cinematic states, one bit each.
enum class Cinematic { LOGBOOK = 1, PANNING = 2, CUTSCENE = 4, MODEL = 8, AUTOCOMPLETE_TASK = 16 };

bool IsOpen();
/// The world open when a step was queued, to tell when the step runs whether that world is still there.
class OpenedWorld {
public:
    OpenedWorld();
    /// False once the world that was open has closed; true when none was open to begin with.
    bool Holds() const;

private:
    engine::Ref<engine::Component> world;
    bool wasOpen = false;
};
/// Being torn down: views that go now must leave the world's state alone.
bool IsClosing();
void CinematicSet(Cinematic state);
void CinematicClear(Cinematic state);
bool HasCinematics();

/// The camera the world is seen through.
engine::Camera* WorldCamera();
bool HasSlot(std::string_view slotId);
/// Seconds the pan takes; 0 without the slot.
float PanToSlot(std::string_view slotId);
void PanToSlotInstant(std::string_view slotId);
void CharacterWarp(std::string_view slotId);
void CharacterMove(std::string_view slotId);
/// Merges the look into the avatar's and the save game's, and plays the change of clothes.
void CharacterLook(const Look& look);
void CharacterAction(std::string_view id);
bool CharacterHasTrigger(std::string_view id);
void CharacterActivity(std::string_view id, float value);

/// Sets the playback speed of the open world's cutscene of that name; false when the world has none.
bool SetCutsceneSpeed(std::string_view name, float speed);
/// Plays the whole cutscene, or one section once, and calls `ended` when it is over; false, without a call, when
/// it cannot be played.
bool PlayCutscene(std::string_view name, std::string_view section, std::function<void()> ended);
void ProcessCustomTrigger(std::string_view target, std::string_view content, float value);
/// The activation hook of the trigger area that completes an active task.
void ActivateArea(std::string_view areaId);
/// The view that shows a quest on the map; null when the world shows none.
Quest* GetQuest(const QuestData& quest);

/// Opens the logbook on a story effect of the task; false when it could not be opened.
bool OpenLogbook(TaskData& task, const EffectData& effect);
void OpenBook();
/// The world interface's book button takes taps, or not.
void SetBookUsable(bool usable);
bool HasDialogs();
void HideDialogs();
void ClearDialogs();
void TutorialTrigger(TutorialNode::Trigger trigger);
void CollectAchievement(int id);

} // namespace QuestWorld
} // namespace brindlemoor
