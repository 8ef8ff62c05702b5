/*
 * Runs the timer over a quest slot from countdown to collection. Init binds it to a task and,
 * while that task is IN_PROGRESS, subscribes it to the model's OnTick; OnTick watches for
 * END_PROGRESS, and ShowCollect then swaps the rush button for the collect button and ends the
 * subscription. Both buttons lead to OnUpgradeClick, which chooses between collecting and rushing
 * by the task's state at the press. Completion runs in queued actions that share ownership of the
 * task, so they do not need the timer to be there still.
 */
#include "quests/quests/TaskProgress.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/ActionItem.h"
#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/utils/Utilities.h"
#include "presentation/audio/AudioManager.h"
#include "quests/book/BookTaskButton.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/QuestWorld.h"
#include "quests/quests/TaskData.h"

namespace brindlemoor {
namespace {

constexpr float START_SCALE = 0.01f;
constexpr glm::vec3 ABOVE_SLOT{0, 3, 0};
constexpr float STEP_WAIT = 0.1f;
constexpr std::string_view STEP_LABEL = "TaskProgress Task Complete";

// Looked up afresh at each use: a delayed callback may run when there is no model any more, and
// then gets null and stops.
QuestManager* Quests() {
    Model* model = Controller::Model();
    return model ? &model->QuestManager() : nullptr;
}

} // namespace

void TaskProgress::Describe(engine::Description<TaskProgress>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("iconProgress", &TaskProgress::iconProgress);
    type.Field("iconCompleted", &TaskProgress::iconCompleted);
    type.Field("icon", &TaskProgress::icon);
    type.Field("buttonTime", &TaskProgress::buttonTime);
    type.Field("button", &TaskProgress::button);
    type.Operation("OnUpgradeClick", &TaskProgress::OnUpgradeClick);
}
ENGINE_REGISTER(TaskProgress);

TaskProgress& TaskProgress::Init(TaskData* shown) {
    GetNode().SetLocalScale(glm::vec3(START_SCALE));
    GetNode().SetLocalPosition(ABOVE_SLOT);
    // Locking the weak pointer makes the timer a co-owner, so the task stays alive while it is
    // shown. A null argument, or a task that no shared pointer owns, leaves the timer without a
    // task.
    task = shown ? shown->weak_from_this().lock() : nullptr;
    worldCamera = engine::Ref<engine::Camera>(QuestWorld::WorldCamera());
    // The timer takes its taps through the camera that looks at it.
    if (auto* canvas = GetNode().GetComponent<engine::Canvas>()) canvas->SetCamera(worldCamera.Get());
    // Without a task OnTick does nothing; with one already at END_PROGRESS it brings up the
    // collect button at once, and no subscription is made here.
    if (!task || task->GetState() != TaskState::IN_PROGRESS) {
        OnTick();
        return *this;
    }
    engine::LogInfo("PROGRESS");
    // A timer from the pool may still have the layout ShowCollect left, so both buttons and the
    // icon are set back.
    if (button) button->SetActive(false);
    if (buttonTime) buttonTime->GetNode().SetActive(true);
    if (icon) icon->SetSprite(iconProgress);
    if (BookTaskButton* rush = buttonTime.Get()) {
        rush->SetTime(task->TimeEnds(), std::nullopt);
        // The time left shows at once, not only from the next tick.
        rush->OnTick();
        rush->SetText(BookTaskButton::RushLabel(), BookTaskButton::NO_PRICE, false);
    }
    // The flag allows one subscription per timer: a second Init with no Destroy between must not
    // add the handler again.
    if (Model* model = Controller::Model(); model && !ticking) {
        model->OnTick.Add(this, &TaskProgress::OnTick);
        ticking = true;
    }
    return *this;
}

void TaskProgress::OnTick() {
    if (!task) return;
    if (task->GetState() == TaskState::END_PROGRESS) {
        ShowCollect();
        return;
    }
}

void TaskProgress::ShowCollect() {
    if (icon) icon->SetSprite(iconCompleted);
    if (button) button->SetActive(true);
    if (BookTaskButton* rush = buttonTime.Get()) {
        rush->Destroy();
        rush->GetNode().SetActive(false);
    }
    // Init can come here without a subscription, so the handler is removed only where one was
    // added.
    if (ticking) {
        if (Model* model = Controller::Model()) model->OnTick.Remove(this, &TaskProgress::OnTick);
        ticking = false;
    }
}

void TaskProgress::OnUpgradeClick() {
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::tap);
    QuestManager* quests = Quests();
    Model* model = Controller::Model();
    // A second press, also on a timer rebuilt meanwhile, must neither charge nor complete again.
    if (!quests || !model || !task || !quests->AcceptsPress(task.get())) return;
    if (task->GetState() == TaskState::END_PROGRESS) {
        quests->HoldPayment(task.get(), {});
        model->AddAction(STEP_LABEL, std::make_shared<ActionItem>(STEP_WAIT, [shared = task](ActionItem&) {
                             if (QuestManager* manager = Quests()) manager->CompleteTask(shared.get(), false);
                         }));
        return;
    }
    if (task->GetState() == TaskState::IN_PROGRESS) Rush();
}

// Called only from OnUpgradeClick, which has already made sure of the task and the quest manager;
// neither is tested again here.
void TaskProgress::Rush() {
    Model* model = Controller::Model();
    ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    if (!resources) return;
    // Read once, so that the sum spent, reported and held is the same however long the payment
    // takes.
    const ResourceValue price = task->GetCompletionCost();
    if (buttonTime) buttonTime->SetInteractable(false);
    Quests()->HoldPayment(task.get(), {});
    resources->SpendResource(price, [self = engine::Ref<TaskProgress>(this), shared = task, price](bool paid) {
        QuestManager* quests = Quests();
        // The timer may be gone when the answer comes, so it is reached through a tested Ref,
        // while the task is kept alive by the captured shared pointer.
        if (TaskProgress* timer = self.Get(); timer && timer->buttonTime) timer->buttonTime->SetInteractable(true);
        if (!quests) return;
        // Released before the result is looked at, so a refused payment does not leave the hold
        // behind. A paid one is held anew, now with its price, before the completing step is
        // queued.
        quests->ReleasePayment(shared.get());
        if (!paid) return;
        EconomyTransaction::Report(price, EconomyTransaction::Context::RUSH_TASK_WORLD, shared->id,
                                   EconomyTransaction::Consumption{"TASK_RUSH", 1});
        quests->HoldPayment(shared.get(), price);
        Controller::Model()->AddAction(STEP_LABEL, std::make_shared<ActionItem>(STEP_WAIT, [shared](ActionItem&) {
                                           QuestManager* manager = Quests();
                                           Model* now = Controller::Model();
                                           if (!manager || !now) return;
                                           // The state is read when the step runs: the countdown
                                           // may have ended by itself since the payment, and then
                                           // the start time is left alone.
                                           if (shared->GetState() == TaskState::IN_PROGRESS) {
                                               // Moves the start back by the duration and one
                                               // second more, so the time is surely up: a task of
                                               // 60 seconds gets a start 61 seconds ago.
                                               shared->timeStarted =
                                                   now->Now() - static_cast<engine::Ticks>(shared->duration + 1) *
                                                                    engine::TICKS_PER_SECOND;
                                               manager->CompleteTask(shared.get(), false);
                                           }
                                           // A fresh test rather than an else: if the call above
                                           // brought the task to END_PROGRESS, it is completed in
                                           // this same step.
                                           if (shared->GetState() == TaskState::END_PROGRESS)
                                               manager->CompleteTask(shared.get(), false);
                                       }));
    });
}

void TaskProgress::LateUpdate() {
    const engine::Camera* camera = worldCamera.Get();
    if (!camera) return;
    const engine::Node& view = camera->GetNode();
    // Aims along the camera's view direction, not at the camera's position, so timers at different
    // places all stand parallel to the screen. The half turn that follows is multiplied on the
    // right and so goes about the timer's own upright axis.
    GetNode().LookAt(GetNode().Position() - view.Forward(), view.Up());
    GetNode().SetRotation(GetNode().Rotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
}

void TaskProgress::Destroy() {
    // Unsubscribes before the task is let go, so that no tick reaches a timer lying in the pool.
    if (ticking) {
        if (Model* model = Controller::Model()) model->OnTick.Remove(this, &TaskProgress::OnTick);
        ticking = false;
    }
    if (BookTaskButton* rush = buttonTime.Get()) rush->Destroy();
    worldCamera = {};
    task.reset();
    Poolable::Destroy();
}

} // namespace brindlemoor
