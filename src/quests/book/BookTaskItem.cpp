/*
 * Shows one task as a row of the book and turns a press on it into a visit, a payment, a rush or a
 * collection. Init leads to SetData, which fills picture, backdrop, texts, bar and button, then
 * picks an animation by the task's state and whether it was viewed. The three completing paths
 * mark the task as held and queue its completion on the model, so that the completion no longer
 * depends on the row. The row is pooled: Destroy stops its routines and flights and lets go of the
 * task.
 */
#include "quests/book/BookTaskItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/ActionItem.h"
#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/DialogStarsMissing.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/ResourceManager.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/Assets.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Int32Math.h"
#include "foundation/utils/Pooler.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/CoinParticle.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/hud/MenuResource.h"
#include "presentation/localization/Localize.h"
#include "quests/book/BookIconPicture.h"
#include "quests/book/BookTaskButton.h"
#include "quests/book/BookTaskProgress.h"
#include "quests/book/BookWorld.h"
#include "quests/book/DialogBook.h"
#include "quests/book/DialogBookTasks.h"
#include "quests/book/NoteParticle.h"
#include "quests/quests/QuestData.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/QuestWorld.h"
#include "quests/quests/TaskData.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;
using Trigger = TutorialNode::Trigger;

constexpr std::string_view TUTORIAL_STEP_TASK_START = "tutorial_step_task_start";

QuestManager* Quests() {
    Model* model = Controller::Model();
    return model ? &model->QuestManager() : nullptr;
}

void PlaySound(AudioManager::SoundEventName sound) {
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(sound);
}

void HideBook() {
    if (DialogView* view = DialogView::Instance())
        if (DialogBook* book = view->GetDialog<DialogBook>()) book->Hide();
}

/// Queues the step that completes the task once the paid notes or coins have landed. It names the task, not the
/// entry: closing the book meanwhile still completes it. A rush first ends the countdown if it still runs.
void QueueFinish(std::shared_ptr<TaskData> task, float wait, std::string_view label, bool rush) {
    Model* model = Controller::Model();
    if (!model || !task) return;
    // The step owns the task through a shared pointer and looks the manager up again when it runs,
    // so the row may be reused before the wait is over.
    model->AddAction(label, std::make_shared<ActionItem>(wait, [task, rush](ActionItem&) {
                         if (QuestManager* quests = Quests()) {
                             // With a duration of 60 the start is put 61 seconds back. The first
                             // CompleteTask ends the countdown and the second completes the task;
                             // a task whose countdown is already over gets only the second.
                             if (rush && task->GetState() == TaskState::IN_PROGRESS) {
                                 // The clock stands still within a frame: the countdown must lie strictly behind it to
                                 // end.
                                 task->timeStarted =
                                     Controller::Model()->Now() -
                                     static_cast<engine::Ticks>(task->duration + 1) * engine::TICKS_PER_SECOND;
                                 quests->CompleteTask(task.get(), false);
                             }
                             quests->CompleteTask(task.get(), false);
                         }
                         HideBook();
                     }));
}

} // namespace

void BookTaskItem::Describe(engine::Description<BookTaskItem>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("back", &BookTaskItem::back);
    type.Field("icon", &BookTaskItem::icon);
    type.Field("progress", &BookTaskItem::progress);
    type.Field("holder", &BookTaskItem::holder);
    type.Field("defaultIcon", &BookTaskItem::defaultIcon);
    type.Field("backdrop", &BookTaskItem::backdrop);
    type.Field("backdropPrefix", &BookTaskItem::backdropPrefix);
    type.Field("defaultBackdrop", &BookTaskItem::defaultBackdrop);
    type.Field("text", &BookTaskItem::text);
    type.Field("title", &BookTaskItem::title);
    type.Field("animator", &BookTaskItem::animator);
    type.Field("buttonUpgrade", &BookTaskItem::buttonUpgrade);
    type.Field("buttonHeight", &BookTaskItem::buttonHeight);
    type.Field("buttonHeightWithTime", &BookTaskItem::buttonHeightWithTime);
    type.Operation("OnUpgradeClick", &BookTaskItem::OnUpgradeClick);
    type.Operation("PlayStamperSound", &BookTaskItem::PlayStamperSound);
    type.Operation("SwapWithSpacer", &BookTaskItem::SwapWithSpacer);
}
ENGINE_REGISTER(BookTaskItem);

BookTaskItem* BookTaskItem::Init(DialogBookTasks* owner, int /*index*/, TaskData* data, float& taskShowDelay) {
    panel = owner;
    if (engine::StateMachine* states = animator.Get()) states->Play(STATE_DEFAULT, 0, 0);
    SetData(data, taskShowDelay);
    return this;
}

void BookTaskItem::SetData(TaskData* data, float& taskShowDelay) {
    QuestManager* quests = Quests();
    // Share turns the raw pointer into shared ownership, which queued steps and payment callbacks
    // later copy. Without a manager or a task the row keeps its present look.
    task = quests ? quests->Share(data) : nullptr;
    if (!task) return;
    hasAddedNewTask = false;
    engine::Image* picture = icon.Get();
    // Cleared first because SetPicture leaves the image alone when it gets no sprite; the null
    // test further down then puts in the default icon.
    if (picture) picture->SetSprite(nullptr);
    // The photograph of the task shown before goes with its picture, whatever the new one is.
    snapshot.reset();
    const TaskData::BookData& book = task->bookData;
    if (book.icon) SetPicture(*book.icon);
    if (picture && !picture->GetSprite()) picture->SetSprite(defaultIcon);
    SetBackdrop(*task);

    if (Localize* label = text.Get()) label->SetText(book.descriptionl10n);
    if (Localize* label = title.Get()) {
        label->GetNode().SetActive(!book.titlel10n.IsDefault());
        label->SetText(book.titlel10n);
    }

    // The bar: a group counts its tasks, a place of the world its own progress.
    int start = 0;
    int target = 0;
    BookTaskProgress* bar = progress.Get();
    const auto group =
        task->quest ? task->quest->GetTasksInGroup(task->groupId.empty() ? nullptr : &task->groupId) : std::nullopt;
    if (group) {
        if (bar) bar->GetNode().SetActive(true);
        const auto found = std::ranges::find(*group, task.get());
        // The position in the group doubles as the count of tasks before it, so the third task of
        // a group has a target of 2.
        target = static_cast<int>(found - group->begin());
        start = target;
        // Walks back over the earlier tasks and marks those completed but not yet viewed, so that
        // the bar can run through them. With this task at position 3 and tasks 1 and 2 unseen,
        // start ends at 1 and the bar later moves from 1 to 3. Tasks already viewed are skipped
        // but do not stop the walk.
        for (int i = target - 1; i >= 0; --i) {
            TaskData* earlier = (*group)[static_cast<std::size_t>(i)];
            if (earlier->GetState() != TaskState::COMPLETED || earlier->viewed) continue;
            earlier->viewed = true;
            if (quests) quests->TaskViewed(earlier);
            start = i;
        }
        if (bar) bar->SetProgress(start, static_cast<int>(group->size()), 0, 0);
    } else {
        const auto count = task->progressId.empty() ? std::nullopt : BookWorld::Progress(task->progressId);
        if (bar) bar->GetNode().SetActive(count.has_value());
        if (count) {
            // Equal values keep a place of the world out of the catching-up branch below, which
            // needs start to be less than target.
            start = target = count->value;
            if (bar) bar->SetProgress(count->value, count->max, 0, 0);
        }
    }

    SetButton(*task);
    // A routine still waiting from earlier data would otherwise play its animation on the new
    // task.
    StopRoutine(viewRoutine);

    const TaskState state = task->GetState();
    BookTaskButton* button = buttonUpgrade.Get();
    engine::StateMachine* states = animator.Get();
    if (state == TaskState::COMPLETED && !task->viewed) {
        if (states) {
            states->Play(STATE_COMPLETE, 0, 0);
            // Speed 0 holds the first frame of the completion until View lets it run after the
            // delay.
            states->SetSpeed(0);
        }
        // The delay is shared by reference, so rows filled with the same variable play one after
        // another. A completed row takes one step before and one after: entering with 0, it waits
        // one step and hands on two.
        taskShowDelay += SHOW_STEP_SECONDS;
        if (button) {
            // SetButton has just filled the button for the current state; here the price becomes
            // 0, which shows no number, and a zero span hides the timer.
            button->SetText(book.buttonl10n, 0, false);
            if (task->duration >= 1) button->SetTime(Harrowfen::Utils::TimeSpan(0));
        }
        viewRoutine = StartRoutine(View(true, target, taskShowDelay));
        taskShowDelay += SHOW_STEP_SECONDS;
    } else if (start < target) {
        // This row has no completion of its own to play; only its bar catches up with earlier
        // tasks of the group.
        if (states) states->Play(STATE_DEFAULT, 0, 0);
        viewRoutine = StartRoutine(View(false, target, taskShowDelay));
        taskShowDelay += SHOW_STEP_SECONDS;
    } else if (state == TaskState::ACTIVE && !task->viewed) {
        if (states) states->Play(STATE_DEFAULT, 0, 0);
        hasAddedNewTask = true;
        viewRoutine = StartRoutine(Appear(taskShowDelay));
        taskShowDelay += SHOW_STEP_SECONDS;
    }

    // Comes last because the branches above read viewed. Filling a row with this task again will
    // then play neither its completion nor its appearance.
    task->viewed = true;
    if (quests) quests->TaskViewed(task.get());
}

void BookTaskItem::SetBackdrop(const TaskData& data) {
    engine::Image* scene = backdrop.Get();
    if (!scene) return;
    // The area goes before the quest's slot, and the chosen name is appended to the prefix to form
    // the asset name. No place, no prefix or no such asset leads to the default backdrop.
    std::string_view place = data.areaId;
    if (place.empty() && data.quest) place = data.quest->slotId;
    std::shared_ptr<engine::Sprite> found;
    if (!place.empty() && !backdropPrefix.empty())
        found = engine::Assets::Load<engine::Sprite>(backdropPrefix + std::string(place));
    scene->SetSprite(found ? std::move(found) : defaultBackdrop);
}

void BookTaskItem::SetPicture(const BookIcon& source) {
    engine::Image* picture = icon.Get();
    if (!picture) return;
    BookIconPicture taken = BookIconPicture::Take(source);
    if (!taken.sprite) return;
    picture->SetSprite(taken.sprite);
    snapshot = std::move(taken.snapshot);
}

void BookTaskItem::SetButton(TaskData& data) {
    BookTaskButton* button = buttonUpgrade.Get();
    if (!button) return;
    button->GetNode().SetActive(true);
    button->SetInteractable(true);
    const TaskData::BookData& book = data.bookData;
    switch (data.GetState()) {
        case TaskState::IN_PROGRESS:
            button->SetTime(data.TimeEnds(), "Completed");
            // SetText comes after SetTime and leaves the timer alone, so the rush label stands
            // beside the running countdown.
            button->SetText(BookTaskButton::RushLabel(), BookTaskButton::NO_PRICE, false);
            break;
        case TaskState::END_PROGRESS:
            button->SetText(L10n(COMPLETED_TEXT_ID, "Completed"), BookTaskButton::NO_PRICE, false);
            break;
        default:
            button->SetText(book.buttonl10n, data.cost, !data.areaId.empty() || !data.progressId.empty());
            // This overload shows the duration without counting it down, and a duration of 0 hides
            // the timer.
            button->SetTime(
                Harrowfen::Utils::TimeSpan(static_cast<engine::Ticks>(data.duration) * engine::TICKS_PER_SECOND));
            break;
    }
    // Follows the switch because HasTime depends on what SetTime did there.
    if (engine::RectTransform* rect = button->rectTransform())
        rect->SetSize(engine::RectAxis::VERTICAL, button->HasTime() ? buttonHeightWithTime : buttonHeight);
}

engine::Routine BookTaskItem::View(bool completed, int index, float delay) {
    engine::LogInfo("Play task Completed {},{},{},{}", completed, index, delay, Name());
    // A finished task counts itself too: at position 2 of its group the bar goes to 3, while an
    // unfinished one stops at 2.
    if (completed) ++index;
    BookTaskProgress* bar = progress.Get();
    // The bar is started before the wait below and runs on its own delay; a bar that is not
    // visible is skipped.
    if (bar && bar->GetNode().ActiveInHierarchy())
        bar->SetProgress(index, bar->ValueMax(), BAR_SECONDS, BAR_DELAY_SECONDS);
    co_await engine::Seconds{delay};
    if (completed) {
        if (engine::StateMachine* states = animator.Get()) {
            states->SetSpeed(1);
            states->Play(STATE_COMPLETE, 0, 0);
        }
    }
}

engine::Routine BookTaskItem::Appear(float delay) {
    engine::StateMachine* states = animator.Get();
    if (states) {
        states->Play(STATE_APPEAR, 0, 0);
        states->SetSpeed(0);
    }
    co_await engine::Seconds{delay};
    if (engine::StateMachine* later = animator.Get()) later->SetSpeed(1);
}

void BookTaskItem::PlayStamperSound() {
    if (AudioManager* audio = Controller::AudioManager())
        audio->PlayOneShot(AudioManager::SoundEventName::stamp, GetNode().Position());
}

void BookTaskItem::SwapWithSpacer() {
    engine::LogInfo("Swap with spacer");
    // TODO: DialogBookTasks.SwapWithSpacer(this), the row's removal effect (quests/book), once it exists; until then
    // the row simply goes.
    if (DialogBookTasks* owner = panel.Get()) owner->RemoveRow(this);
}

void BookTaskItem::OnUpgradeClick() {
    // A row without a task has nothing to act on, so the press removes it.
    if (!task) {
        SwapWithSpacer();
        return;
    }
    QuestManager* quests = Quests();
    if (!quests) return;
    // A visit only shows the place, whatever the task's state. Otherwise a press while the task's step is pending,
    // or on a task that no longer waits for the player, is passed over: paying twice would charge or complete twice.
    const bool visit = !task->areaId.empty() || !task->progressId.empty();
    if (!visit && !quests->AcceptsPress(task.get())) return;
    BookWorld::FirstTutorialStep(TUTORIAL_STEP_TASK_START, TUTORIAL_STEP_TASK);
    QuestWorld::TutorialTrigger(Trigger::BOOK_TASK_CLICK);
    PlaySound(AudioManager::SoundEventName::tap);
    if (visit) {
        Visit(*quests);
        return;
    }
    switch (task->GetState()) {
        case TaskState::IN_PROGRESS: Rush(*quests); break;
        case TaskState::END_PROGRESS: Collect(*quests); break;
        default: Pay(*quests); break;
    }
}

void BookTaskItem::Visit(QuestManager& /*quests*/) {
    Model* model = Controller::Model();
    if (!model) return;
    // The visit shows where the task happens: the place of its area, when the world has a slot of that name, for a
    // quest may keep its models in one place and send Orrin to another; else the quest's own place.
    const std::string slot = !task->areaId.empty() && QuestWorld::HasSlot(task->areaId) ? task->areaId
                             : task->quest                                              ? task->quest->slotId
                                                                                        : std::string();
    // The slot name is copied into the step, as the row may be gone when it runs.
    model->AddAction("DialogBook Task Visit",
                     std::make_shared<ActionItem>(FINISH_WAIT_SECONDS, [slot](ActionItem& item) {
                         engine::LogInfo("$Tasks# EFFECT: Visit slot: {}", slot);
                         QuestWorld::CinematicSet(QuestWorld::Cinematic::PANNING);
                         // The value returned for the pan becomes this item's waitAfter; the item
                         // queued next clears the PANNING flag set here.
                         item.waitAfter = QuestWorld::PanToSlot(slot);
                         HideBook();
                     }));
    model->AddAction("DialogBook Task Visit End", std::make_shared<ActionItem>(0, [](ActionItem&) {
                         QuestWorld::CinematicClear(QuestWorld::Cinematic::PANNING);
                     }));
}

void BookTaskItem::Rush(QuestManager& quests) {
    Model* model = Controller::Model();
    ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    if (!resources) return;
    const ResourceValue price = task->GetCompletionCost();
    if (BookTaskButton* button = buttonUpgrade.Get()) button->SetInteractable(false);
    // Pending from the press on, so that a second press (on this row or a rebuilt one) waits; nothing is paid yet.
    quests.HoldPayment(task.get(), {price.type, 0, 0});
    // The row may be gone or show another task when the answer comes, so the callback keeps only a
    // reference to it that can be tested, while the shared pointer keeps the task itself alive.
    const engine::Ref<BookTaskItem> self = this;
    resources->SpendResource(price, [self, shared = task, price](bool paid) {
        QuestManager* manager = Quests();
        // The hold of amount 0 is lifted whatever the answer, and replaced by one with the real
        // price once paid. After a refusal nothing is reported or queued.
        if (manager) manager->ReleasePayment(shared.get());
        BookTaskItem* item = self.Get();
        // A row reused for another task is treated as gone: no effect is played on it, yet the
        // payment and the completion go on.
        if (item && item->task != shared) item = nullptr;
        if (item)
            if (BookTaskButton* button = item->buttonUpgrade.Get()) button->SetInteractable(true);
        if (!paid) return;
        if (manager) manager->HoldPayment(shared.get(), price);
        EconomyTransaction::Report(price, EconomyTransaction::Context::RUSH_TASK_BOOK, shared->id,
                                   EconomyTransaction::Consumption{"TASK_RUSH", 1});
        float wait = FINISH_WAIT_SECONDS;
        if (price.amount <= 0) {
            if (item)
                if (BookTaskButton* button = item->buttonUpgrade.Get()) button->PlayNoteWobbleFree();
        } else {
            // One coin flies for each 100 of the price, at least one and at most MOST_PARTICLES.
            // Before the cap, 300 gives 3 coins, while 40 rounds to 0 and is raised to 1.
            wait = FLIGHT_WAIT_SECONDS;
            if (item)
                item->Fly(false, std::clamp(Harrowfen::Utils::RoundToInt32(price.amount / 100.0), 1, MOST_PARTICLES));
        }
        QueueFinish(shared, wait, "Finish timed task", true);
    });
}

void BookTaskItem::Collect(QuestManager& quests) {
    // An amount of 0 charges nothing but marks the task as pending, so that a second press is
    // passed over.
    quests.HoldPayment(task.get(), {ResourceType::NOTE, 0, 0});
    QueueFinish(task, FINISH_WAIT_SECONDS, "DialogBook Task Complete", false);
}

void BookTaskItem::Pay(QuestManager& quests) {
    Model* model = Controller::Model();
    ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    if (!resources) return;
    const int cost = task->cost;
    // A shortage ends here, before the button is disabled or anything is taken; a cost of 0 skips
    // the test.
    if (cost > 0 && resources->GetResource(ResourceType::NOTE).amount < cost) {
        if (DialogView* view = DialogView::Instance())
            view->AddDialog<DialogStarsMissing>(
                [cost](DialogStarsMissing& dialog) { dialog.Init({ResourceType::NOTE, cost, 0}); });
        return;
    }
    BookTaskButton* button = buttonUpgrade.Get();
    if (button) button->SetInteractable(false);
    if (AudioManager* audio = Controller::AudioManager())
        audio->PlayOneShot(AudioManager::SoundEventName::ticket, GetNode().Position());
    float wait = FINISH_WAIT_SECONDS;
    if (cost <= 0) {
        if (button) button->PlayNoteWobbleFree();
    } else {
        wait = FLIGHT_WAIT_SECONDS;
        // One note flies for each note of the cost, up to MOST_PARTICLES. The flight is only for
        // show, since the whole cost is removed in one go below.
        Fly(true, std::clamp(cost, 1, MOST_PARTICLES));
    }
    if (Resource* notes = resources->GetResourceObject(ResourceType::NOTE)) notes->Remove(cost);
    // Until the task's state changes, a save keeps the notes as unspent.
    quests.HoldPayment(task.get(), {ResourceType::NOTE, std::max(cost, 0), 0});
    QuestWorld::TutorialTrigger(Trigger::TASK_COMPLETE);
    QueueFinish(task, wait, "DialogBook Task Complete", false);
}

void BookTaskItem::Fly(bool notes, int count) {
    HeaderUI* header = Controller::HeaderUI();
    MenuResource* counter = header ? (notes ? header->ResourceNotes() : header->ResourceCoins()) : nullptr;
    const engine::Image* counterIcon = counter ? counter->Icon() : nullptr;
    // Without a counter icon in the header there is no starting point and nothing flies, but the
    // caller still takes the payment and queues the completion.
    if (!counterIcon) return;
    const glm::vec3 origin = counterIcon->GetNode().Position();
    BookTaskButton* button = buttonUpgrade.Get();
    // The particles are spawned under this row and remembered, so that Destroy can take back those
    // still flying.
    for (int order = 0; order < count; ++order) {
        if (notes) {
            if (auto* note = Pooler::Spawn<NoteParticle>(&GetNode()))
                particles.emplace_back(note->Init(origin, button, order));
        } else if (auto* coin = Pooler::Spawn<CoinParticle>(&GetNode())) {
            particles.emplace_back(coin->Init(origin, button, order));
        }
    }
}

void BookTaskItem::ClearParticles() {
    // A particle that has finished may already be back in its pool; the IsPooled test keeps it
    // from being destroyed a second time.
    for (auto& particle : particles)
        if (Harrowfen::Utils::Poolable* flying = particle.Get(); flying && !flying->IsPooled()) flying->Destroy();
    particles.clear();
}

void BookTaskItem::Destroy() {
    // Routines stop first, since a waiting View or Appear would otherwise act on the emptied row.
    // Steps queued on the model are not stopped and still complete the task.
    StopAllRoutines();
    viewRoutine = {};
    ClearParticles();
    hasAddedNewTask = false;
    if (engine::Image* picture = icon.Get()) picture->SetSprite(nullptr);
    snapshot.reset();
    task.reset();
    panel.Reset();
    if (BookTaskButton* button = buttonUpgrade.Get()) button->Destroy();
    if (BookTaskProgress* bar = progress.Get()) bar->Destroy();
    if (engine::StateMachine* states = animator.Get()) {
        // A row closed while its animation waits is frozen at speed 0, which its next use would
        // inherit.
        states->SetSpeed(1);
        states->Play(STATE_DEFAULT, 0, 0);
    }
    if (engine::RectTransform* rect = holder.Get()) rect->SetAnchoredPosition({0, 0});
    PoolableUI::Destroy();
}

BookTaskButton* BookTaskItem::Button() const {
    return buttonUpgrade.Get();
}

BookTaskProgress* BookTaskItem::Progress() const {
    return progress.Get();
}

} // namespace brindlemoor
