// An animal drawn from a picture list: it grows eager while the player holds a piece that could change its cell,
// and settles back when the piece is let go.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "board/items/BoardTileItem.h"
#include "engine/core/Description.h"
#include "levels/definition/TAnimation.h"

namespace engine {
class AudioEmitter;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class Piece;

class BoardTileItemBoar : public BoardTileItem {
public:
    static constexpr int EAGER_FIRST = 15;
    static constexpr int EAGER_LAST = 24;
    static constexpr int LOOP_FIRST = 0;
    static constexpr int LOOP_LAST = 14;
    static constexpr int REACTION_FPS = 60;

    static void Describe(engine::Description<BoardTileItemBoar>& type);

    BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay, std::function<void()> done,
                        int layer) override;
    void Flash(float duration, float colorIntensity) override;
    void Remove() override;
    void Destroy() override;
    void OnPiecePick(Piece* piece);
    void OnPieceDrop(Piece* piece);

    void OnState(int /*state*/) {}
    void Screenshake(float /*multiplier*/) {}
    void OnAction() {}

    int Frame() const { return frame; }
    void SetFrame(int value);
    bool IsReacting() const { return pickedAnimation; }

private:
    engine::Routine Frames();
    void Listen(bool on);
    bool Fits(const Piece& piece) const;

    float scale = 1;
    engine::Ref<engine::SpriteRenderer> renderer;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::AudioEmitter> boarSound;
    bool usePickAnimation = true;

    int frame = 0;
    std::deque<TAnimation> animations;
    const TAnimation* animation = nullptr;
    engine::Ref<BoardTile> tile;
    bool pickedAnimation = false;
    bool removing = false;
};

} // namespace brindlemoor
