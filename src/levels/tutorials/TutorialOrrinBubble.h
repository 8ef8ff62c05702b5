// Orrin's small live portrait in a template's speech bubble, drawn while the bubble shows.
#pragma once

#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"
#include "levels/tutorials/Portrait.h"

namespace engine {
class Camera;
class Node;
class RawImage;
} // namespace engine

namespace brindlemoor {

class TutorialOrrinBubble : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr int PORTRAIT_PIXELS = 256;

    static void Describe(engine::Description<TutorialOrrinBubble>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::Camera> sceneCamera;
    engine::Ref<engine::Node> scene;
    engine::Ref<engine::Node> objectHolder;
    Portrait portrait;
};

} // namespace brindlemoor
