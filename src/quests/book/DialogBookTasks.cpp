/*
 * Builds the rows of the book's task tab and later gives them back to the pool. Init asks the
 * quest manager for its tasks, spawns one pooled entry for each in order of activation and tops
 * the list up with blanks. RemoveRow trades one row for a blank, and Destroy returns whatever the
 * list still holds. All of them share the one list of rows, so a row belongs to the tab for as
 * long as it is listed there.
 */
#include "quests/book/DialogBookTasks.h"

#include <algorithm>

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Pooler.h"
#include "quests/book/BookTaskItem.h"
#include "quests/book/BookWorld.h"
#include "quests/book/DialogBook.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/QuestWorld.h"
#include "quests/quests/TaskData.h"

namespace brindlemoor {

using Harrowfen::Utils::Pooler;

void DialogBookTasks::Describe(engine::Description<DialogBookTasks>& type) {
    type.Base<BookPanel>();
}
ENGINE_REGISTER(DialogBookTasks);

void BookTaskItemBlank::Describe(engine::Description<BookTaskItemBlank>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
}
ENGINE_REGISTER(BookTaskItemBlank);

DialogBookTasks* DialogBookTasks::Init(DialogBook* book) {
    QuestWorld::TutorialTrigger(TutorialNode::Trigger::BOOK_TASKS_OPEN);
    dialog = book;
    items.clear();
    float delay = FIRST_SHOW_DELAY_SECONDS;
    Model* model = Controller::Model();
    std::vector<TaskData*> tasks;
    if (model) tasks = model->QuestManager().GetActiveAndCompletedUnviewedTasks();
    // Oldest first, to the second: tasks activated within the same second keep the quests' order.
    std::vector<std::pair<engine::Ticks, std::size_t>> order;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        order.emplace_back(tasks[i]->timeActivated / engine::TICKS_PER_SECOND, i);
    // Pairs compare by second, then by index: tasks activated at 7.9 s, 7.2 s and 5.0 s give
    // (7,0), (7,1), (5,2) and sort to (5,2), (7,0), (7,1).
    std::ranges::sort(order);
    int index = 0;
    for (const auto& [second, at] : order)
        if (TaskData* task = tasks[at]; auto* entry = Pooler::Spawn<BookTaskItem>(&GetNode()))
            items.emplace_back(entry->Init(this, index++, task, delay));
    // TODO: the video entry (BookTaskItemAd with 110 coins, quests/book) when the current level is above 5 and
    // AdsManager.CanPlayAd (economy/ads), once both exist.
    while (items.size() < LEAST_ROWS) AddBlank();
    return this;
}

void DialogBookTasks::AddBlank() {
    if (auto* blank = Pooler::Spawn<BookTaskItemBlank>(&GetNode())) items.emplace_back(blank->Init());
}

void DialogBookTasks::RemoveRow(Harrowfen::Utils::PoolableUI* row) {
    const auto found = std::ranges::find_if(items, [row](const auto& item) { return item.Get() == row; });
    // A row that is not listed is left alone: it is not destroyed and no blank is added for it.
    if (found == items.end()) return;
    items.erase(found);
    row->Destroy();
    AddBlank();
}

void DialogBookTasks::Destroy() {
    StopAllRoutines();
    dialog.Reset();
    // The list is emptied before any row is destroyed, so a RemoveRow call made meanwhile finds
    // nothing and adds no blank.
    const auto rows = std::exchange(items, {});
    for (const auto& row : rows)
        if (Harrowfen::Utils::PoolableUI* item = row.Get(); item && !item->IsPooled()) item->Destroy();
    BookPanel::Destroy();
}

DialogBook* DialogBookTasks::Dialog() const {
    return dialog.Get();
}

} // namespace brindlemoor
