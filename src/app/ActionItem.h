// One step of the model's action queue: a wait before, the action, a wait after, run one at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

namespace brindlemoor {

class ActionItem {
public:
    using Action = std::function<void(ActionItem&)>;
    /// Polled once a frame after the wait after, until it holds.
    using Condition = std::function<bool()>;

    /// Waits of 0 seconds or less are none.
    ActionItem(float waitBefore, Action action, float waitAfter = 0, Condition waitAfterCustom = {},
               std::string tag = {}, bool instant = false);

    /// Clears every field; the queue calls it once the item has run.
    void Destroy();

    std::optional<float> waitBefore;
    /// An action may replace it while it runs (a camera pan stores its own duration here).
    std::optional<float> waitAfter;
    Condition waitAfterCustom;
    Action action;
    /// A routine an action may keep with its item; the queue itself never starts or waits on it.
    engine::RoutineHandle actionCo;
    /// Set by an action to hold the queue until it clears it again.
    bool running = false;
    std::string tag;
    /// With an action: run with no waits, and the next item follows in the same frame.
    bool instant = false;
};

} // namespace brindlemoor
