// The timer above a quest's slot while its timed task counts down: the time left on a button that finishes the
// task at once for coins, and a collect button once the time has run out.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class Camera;
class Image;
class Node;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class BookTaskButton;
class TaskData;

class TaskProgress : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<TaskProgress>& type);

    TaskProgress& Init(TaskData* task);
    void OnTick();
    /// Both buttons: collect when the time is up, else rush.
    void OnUpgradeClick();
    void Destroy() override;

protected:
    void LateUpdate() override;

private:
    void ShowCollect();
    void Rush();

    std::shared_ptr<engine::Sprite> iconProgress;
    std::shared_ptr<engine::Sprite> iconCompleted;
    engine::Ref<engine::Image> icon;
    /// The rush button: the time left, and the price of finishing at once.
    engine::Ref<BookTaskButton> buttonTime;
    engine::Ref<engine::Node> button;
    engine::Ref<engine::Camera> worldCamera;
    std::shared_ptr<TaskData> task;
    bool ticking = false;
};

} // namespace brindlemoor
