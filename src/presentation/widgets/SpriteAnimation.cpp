/*
 * Swaps the renderer's sprite when the whole part of an animated frame number changes.
 */
#include "presentation/widgets/SpriteAnimation.h"

#include "engine/core/Description.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void SpriteAnimation::Describe(engine::Description<SpriteAnimation>& type) {
    type.Field("sprites", &SpriteAnimation::sprites);
    type.Property("frame", &SpriteAnimation::Frame, &SpriteAnimation::SetFrame);
}
ENGINE_REGISTER(SpriteAnimation);

void SpriteAnimation::OnCreate() {
    render = GetComponent<engine::SpriteRenderer>();
    frame = 0;
    // No valid frame equals -1, so the first one is always shown.
    _frameLast = -1;
}

void SpriteAnimation::LateUpdate() {
    // The fraction is cut off: 2.7 shows sprite 2. Numbers outside the list leave the current
    // picture standing.
    const int shown = static_cast<int>(frame);
    if (shown == _frameLast || shown < 0 || sprites.empty() || frame >= static_cast<float>(sprites.size())) return;
    _frameLast = shown;
    if (engine::SpriteRenderer* renderer = render.Get()) renderer->SetSprite(sprites[static_cast<std::size_t>(shown)]);
}

} // namespace brindlemoor
