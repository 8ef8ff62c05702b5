// A trigger area of the world: while a task waits for the avatar here it shows a pin, and walking in completes
// the tasks that name it.
#pragma once

#include <string>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

class LocationPin;
class TaskData;

class WorldTrigger : public engine::Component {
public:
    static void Describe(engine::Description<WorldTrigger>& type);

    void Init();
    /// The avatar walked in.
    void Execute();
    /// A task of this area has come up. The avatar may be standing in it already, having walked in before the task
    /// waited for him: his arrival is over then and will not come again, so it counts now.
    void Activate();
    // A hook for the quests when an area task stops; nothing of its own.
    void Deactivate() {}
    void Destroy();

    /// Shows the pin while a task of this area is under way, and takes it away otherwise.
    void ShowPin(bool shown);
    LocationPin* Pin() const;

    /// The area id that tasks name.
    std::string id;

protected:
    void OnDestroy() override;

private:
    void OnTaskStateChange(TaskData* task, bool instant);
    bool HoldsAvatar() const;

    engine::Ref<LocationPin> pin;
    bool listening = false;
};

/// A count that the scene keeps for a task (litter picked up of all of it), which completes the task when full.
class WorldProgress : public engine::Component {
public:
    static void Describe(engine::Description<WorldProgress>& type);

    void Complete();

    std::string id;
    int Progress = 0;
    int ProgressMax = 1;
};

} // namespace brindlemoor
