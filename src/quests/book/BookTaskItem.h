// One entry of the book's task list: the task's picture, description and title, a bar for tasks of a group or a
// place, and one button that pays, visits, rushes or collects. New entries appear, completed ones get their stamp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class Image;
class RectTransform;
class RenderTexture;
class StateMachine;
struct Sprite;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class BookIcon;
class BookTaskButton;
class BookTaskProgress;
class DialogBookTasks;
class Localize;
class QuestManager;
class TaskData;

class BookTaskItem : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr const char* TASK_NEW = "NewBookTaskAppear";
    static constexpr const char* TASK_COMPLETED = "BookTaskItemCompletedAlternate";
    static constexpr const char* STATE_DEFAULT = "DEFAULT";
    static constexpr const char* STATE_APPEAR = "APPEAR";
    static constexpr const char* STATE_COMPLETE = "COMPLETE";
    /// Each animated entry starts this much after the one before; a stamp waits twice as long.
    static constexpr float SHOW_STEP_SECONDS = 0.5f;
    /// The wait before a step that needs no flight, and before one that waits for the paid notes or coins.
    static constexpr float FINISH_WAIT_SECONDS = 0.75f;
    static constexpr float FLIGHT_WAIT_SECONDS = 2;
    static constexpr int MOST_PARTICLES = 5;
    static constexpr int COMPLETED_TEXT_ID = 322;
    static constexpr int TUTORIAL_STEP_TASK = 120;
    static constexpr float BAR_SECONDS = 0.5f;
    static constexpr float BAR_DELAY_SECONDS = 1;

    static void Describe(engine::Description<BookTaskItem>& type);

    BookTaskItem* Init(DialogBookTasks* panel, int index, TaskData* task, float& taskShowDelay);
    void SetData(TaskData* data, float& taskShowDelay);
    void OnUpgradeClick();
    void PlayStamperSound();
    void SwapWithSpacer();
    void Destroy() override;

    TaskData* Task() const { return task.get(); }
    bool HasAddedNewTask() const { return hasAddedNewTask; }
    BookTaskButton* Button() const;
    BookTaskProgress* Progress() const;
    /// The photograph of the task's models that the picture shows; none for any other picture.
    const engine::RenderTexture* Photograph() const { return snapshot.get(); }

private:
    void SetPicture(const BookIcon& icon);
    /// The scene behind the picture: the place the task sends the player to, or else its quest's place.
    void SetBackdrop(const TaskData& data);
    void SetButton(TaskData& data);
    void Visit(QuestManager& quests);
    void Rush(QuestManager& quests);
    void Collect(QuestManager& quests);
    void Pay(QuestManager& quests);
    /// Flies `count` notes or coins from the header's counter to the button.
    void Fly(bool notes, int count);
    void ClearParticles();
    engine::Routine View(bool completed, int index, float delay);
    engine::Routine Appear(float delay);

    engine::Ref<engine::Image> back;
    engine::Ref<engine::Image> icon;
    engine::Ref<BookTaskProgress> progress;
    engine::Ref<engine::RectTransform> holder;
    std::shared_ptr<engine::Sprite> defaultIcon;
    engine::Ref<engine::Image> backdrop;
    /// A place's backdrop is the picture of this name followed by the place's id.
    std::string backdropPrefix;
    std::shared_ptr<engine::Sprite> defaultBackdrop;
    engine::Ref<Localize> text;
    engine::Ref<Localize> title;
    engine::Ref<engine::StateMachine> animator;
    engine::Ref<BookTaskButton> buttonUpgrade;
    float buttonHeight = 90;
    float buttonHeightWithTime = 120;

    /// Shared with the task's quest, so that a step this entry queued keeps its task after the entry is gone.
    std::shared_ptr<TaskData> task;
    engine::Ref<DialogBookTasks> panel;
    std::vector<engine::Ref<Harrowfen::Utils::Poolable>> particles;
    engine::RoutineHandle viewRoutine;
    /// The photograph the picture shows, kept while it does.
    std::shared_ptr<engine::RenderTexture> snapshot;
    bool hasAddedNewTask = false;
};

} // namespace brindlemoor
