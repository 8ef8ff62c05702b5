// A dotted arrow from one point of the tutorial view to another: its dots pop in one after another, then a wave
// runs along it towards the head.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class Image;
class Node;
} // namespace engine

namespace brindlemoor {

class TutorialArrow : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr float tileSize = 30;
    static constexpr float headSize = 105;
    /// Dots are spaced at least this far apart.
    static constexpr float DOT_SPACING = 32;
    static constexpr float POP_SECONDS = 0.3f;
    static constexpr float POP_STAGGER = 0.1f;
    static constexpr float HIDE_SECONDS = 0.1f;
    static constexpr float HIDE_STAGGER = 0.02f;

    static void Describe(engine::Description<TutorialArrow>& type);

    TutorialArrow& Init(glm::vec2 from, glm::vec2 to, float delay);
    void Show(float delay);
    void Hide(float delay);
    void Destroy() override;

    const std::vector<engine::Image*>& Dots() const { return tiles; }
    engine::Image* Head() const;
    bool Wobbling() const { return wobble; }

protected:
    void Update() override;

private:
    engine::Ref<engine::Node> protoTile;
    engine::Ref<engine::Image> head;
    std::vector<engine::Image*> tiles;
    bool wobble = false;
    float wobbleOffset = 0.5f;
    float wobbleSpeed = 0.1f;
    float wobbleAmplitude = 0.2f;
    float opacity = 0.9f;
    float wobbleVal = 0;
};

} // namespace brindlemoor
