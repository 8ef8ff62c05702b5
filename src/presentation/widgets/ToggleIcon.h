// Swaps a toggle's icon for another picture while the toggle is on.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Toggle;
struct Sprite;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class ToggleIcon : public engine::Component {
public:
    static void Describe(engine::Description<ToggleIcon>& type);

    /// The icon shows `iconOnOverride` while on, and its own picture while off.
    void OnToggleChange(bool on);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> icon;
    std::shared_ptr<engine::Sprite> iconOnOverride;
};

} // namespace brindlemoor
