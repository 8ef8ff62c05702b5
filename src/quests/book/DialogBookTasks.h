// The book's task tab: one entry for each task the player can act on now and each task completed since the last
// look, oldest first, filled up with blank rows to at least four.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "quests/book/BookPanel.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

class DialogBook;
class TaskData;

class DialogBookTasks : public BookPanel {
public:
    static constexpr float FIRST_SHOW_DELAY_SECONDS = 0.25f;
    static constexpr std::size_t LEAST_ROWS = 4;

    static void Describe(engine::Description<DialogBookTasks>& type);

    DialogBookTasks* Init(DialogBook* dialog);
    void Destroy() override;
    /// Takes a row out of the list and gives it back, keeping the list at least as long with a blank row.
    void RemoveRow(Harrowfen::Utils::PoolableUI* row);

    DialogBook* Dialog() const;
    const std::vector<engine::Ref<Harrowfen::Utils::PoolableUI>>& Items() const { return items; }

private:
    void AddBlank();

    std::vector<engine::Ref<Harrowfen::Utils::PoolableUI>> items;
    engine::Ref<DialogBook> dialog;
};

/// A row that fills the list.
class BookTaskItemBlank : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<BookTaskItemBlank>& type);

    BookTaskItemBlank* Init() { return this; }
};

} // namespace brindlemoor
