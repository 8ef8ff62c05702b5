// The base of a speaker's bubble in the logbook: it knows the dialog it speaks in.
#pragma once

#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace brindlemoor {

class DialogLogbook;

class LogbookItemBase : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<LogbookItemBase>& type);

    template <typename T = LogbookItemBase>
    T* SetDialog(DialogLogbook* owner) {
        dialog = owner;
        return static_cast<T*>(this);
    }
    DialogLogbook* Dialog() const;

private:
    engine::Ref<DialogLogbook> dialog;
};

} // namespace brindlemoor
