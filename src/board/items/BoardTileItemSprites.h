// Frame stepping over the template's own picture list, from the animation's start frame to its end frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/items/BoardTileItem.h"
#include "engine/core/Description.h"

namespace engine {
struct Sprite;
}

namespace brindlemoor {

// Given a cell, it plays its frames and reports the end; without one it shows the first frame of
// the run and starts no routine.
class BoardTileItemSprites : public BoardTileItem {
public:
    static void Describe(engine::Description<BoardTileItemSprites>& type);

    BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay, std::function<void()> done,
                        int layer) override;
    void Flash(float duration, float colorIntensity) override;
    void Destroy() override;

    int Frame() const { return frame; }
    void SetFrame(int value);

private:
    engine::Routine Frames();

    float scale = 1;
    engine::Ref<engine::SpriteRenderer> renderer;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::string animationStartSound;
    // May lie one step outside the animation's range when a run without a loop has just ended.
    int frame = 0;
    // Seconds each frame is held; Init works it out again from the animation's rate.
    float wait = 1.0f / 30;
    // Borrowed from the caller of Init and cleared in Destroy; it must stay valid while Frames
    // runs.
    const TAnimation* animation = nullptr;
};

/// The animation's own pictures, played once forward at 30 frames a second.
class BoardTileItemImage : public BoardTileItem {
public:
    static constexpr int FPS = 30;
    // Factor on the template's scale when there is no cell: a scale of 1.5 becomes 0.3.
    static constexpr float PREVIEW_SCALE = 0.2f;

    static void Describe(engine::Description<BoardTileItemImage>& type);

    BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay, std::function<void()> done,
                        int layer) override;
    /// Gives the item back at once.
    void Remove() override { Destroy(); }
    void Destroy() override;

    int Frame() const { return frame; }
    void SetFrame(int value);
    int FrameCount() const { return static_cast<int>(sprites.size()); }

protected:
    void OnCreate() override;

private:
    void Play(std::function<void()> done);
    engine::Routine Frames();

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // Filled anew by each Init from the animation's names and emptied by Destroy.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    int frame = 0;
    bool playing = false;
    // The renderer's scale as created, the fixed base for each Init.
    glm::vec3 rendererScale{1};
};

} // namespace brindlemoor
