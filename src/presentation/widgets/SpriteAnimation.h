// Shows one picture of a strip on a sprite renderer, chosen by a number that a clip animates.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class SpriteAnimation : public engine::Component {
public:
    static void Describe(engine::Description<SpriteAnimation>& type);

    float Frame() const { return frame; }
    void SetFrame(float value) { frame = value; }

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::SpriteRenderer> render;
    float frame = 0;
    int _frameLast = -1;
};

} // namespace brindlemoor
