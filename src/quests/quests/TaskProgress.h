// The timer above a quest's slot while its timed task counts down: the time left on a button that finishes the
// task at once for coins, and a collect button once the time has run out.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class Button;
class Camera;
class Image;
class Label;
class Node;
struct Sprite;
} // namespace engine

namespace brindlemoor {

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
    void UpdateTime();
    void Rush();

    std::shared_ptr<engine::Sprite> iconProgress;
    std::shared_ptr<engine::Sprite> iconCompleted;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> buttonTime;
    /// The time left on the rush button.
    engine::Ref<engine::Label> timeLabel;
    /// The rush button's price.
    engine::Ref<engine::Label> priceLabel;
    engine::Ref<engine::Node> button;
    engine::Ref<engine::Camera> worldCamera;
    std::shared_ptr<TaskData> task;
    bool ticking = false;
};

} // namespace brindlemoor
