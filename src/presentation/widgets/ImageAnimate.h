// Plays a strip of pictures on an image, a sprite renderer or both: forwards or backwards, once, in a loop, or to
// and fro, with waits at the start and between loops.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class Image;
class SpriteRenderer;
struct Sprite;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class ImageAnimate : public Harrowfen::Utils::BaseBehaviour {
public:
    enum class Direction : std::int32_t { FORWARD = 0, REVERSE = 1 };
    enum class Loop : std::int32_t { NONE = 0, LOOP = 1, YOYO = 2, YOYO_ONCE = 3 };

    static constexpr int MIN_FPS = 1;
    static constexpr int MAX_FPS = 60;
    static constexpr float DEFAULT_FRAME_SECONDS = 1.0f / 30;

    static void Describe(engine::Description<ImageAnimate>& type);

    /// The pictures to play, shown from the first; the targets are shown only when there is one.
    ImageAnimate* Init(std::vector<std::shared_ptr<engine::Sprite>> pictures, bool setNativeSize);
    int Frame() const { return frame; }
    /// Shows a picture of the strip, held to it.
    void SetFrame(int value);
    int FrameCount() const { return static_cast<int>(sprites.size()); }
    /// Frames a second, from 1 to 60. Setting the rate it has changes nothing, the frame's wait included.
    void SetFps(int value);
    int Fps() const { return fps; }
    /// Starts from the first picture of the direction; an object that is not shown ends at once, calling back.
    /// Delays of 0 or less wait nothing.
    void Play(Direction direction, Loop loop, std::function<void()> callback, float delayStart, float delayLoop,
              int framesPerSecond);
    /// Ends the playing without calling back; with `rewind` the first picture of the direction shows.
    void Stop(bool rewind);
    /// Ends the playing and calls back once.
    void End();
    bool Playing() const { return playing; }
    /// Lets go of the pictures and the targets' pictures.
    void Destroy();

protected:
    void OnCreate() override;

private:
    engine::Routine Run();
    int FirstFrame() const;
    void Show(int index);
    void SetTargetsEnabled(bool enabled);

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Image> image;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    int fps = 20;
    int frame = 0;
    engine::RoutineHandle routine;
    int runs = 0;
    float wait = DEFAULT_FRAME_SECONDS;
    bool playing = false;
    Direction playDirection = Direction::FORWARD;
    Loop playLoop = Loop::NONE;
    std::optional<float> delayStart;
    std::optional<float> delayLoop;
    std::function<void()> callback;
};

} // namespace brindlemoor
