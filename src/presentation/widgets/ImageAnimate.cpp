/*
 * Steps through a strip of pictures in a coroutine and shows each on whichever targets are set.
 * OnCreate hides the targets and only Init shows them again, so Init comes before Play. Play
 * stores the rate, delays, direction and loop and starts Run, which moves the frame on until Stop,
 * End or Destroy clears the playing flag. Play with an empty strip returns at once, without
 * calling back.
 */
#include "presentation/widgets/ImageAnimate.h"

#include <algorithm>
#include <utility>

#include "engine/core/Description.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace brindlemoor {

void ImageAnimate::Describe(engine::Description<ImageAnimate>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("spriteRenderer", &ImageAnimate::spriteRenderer);
    type.Field("image", &ImageAnimate::image);
    type.Field("sprites", &ImageAnimate::sprites);
    type.Field("fps", &ImageAnimate::fps);
}
ENGINE_REGISTER(ImageAnimate);

void ImageAnimate::OnCreate() {
    SetTargetsEnabled(false);
}

void ImageAnimate::SetTargetsEnabled(bool enabled) {
    if (engine::Image* target = image.Get()) target->SetEnabled(enabled);
    if (engine::SpriteRenderer* target = spriteRenderer.Get()) target->SetEnabled(enabled);
}

ImageAnimate* ImageAnimate::Init(std::vector<std::shared_ptr<engine::Sprite>> pictures, bool setNativeSize) {
    sprites = std::move(pictures);
    SetTargetsEnabled(!sprites.empty());
    SetFrame(0);
    if (engine::Image* target = image.Get()) {
        target->GetNode().SetLocalScale(glm::vec3(1));
        if (setNativeSize) target->SetNativeSize();
    }
    if (engine::SpriteRenderer* target = spriteRenderer.Get()) target->GetNode().SetLocalScale(glm::vec3(1));
    return this;
}

void ImageAnimate::Show(int index) {
    frame = index;
    const auto& picture = sprites[static_cast<std::size_t>(index)];
    if (engine::Image* target = image.Get()) target->SetSprite(picture);
    if (engine::SpriteRenderer* target = spriteRenderer.Get()) target->SetSprite(picture);
}

void ImageAnimate::SetFrame(int value) {
    if (sprites.empty()) return;
    // With 5 pictures, 9 shows the last and -1 the first. The empty strip is ruled out above
    // because clamp needs an upper bound that isn't below the lower one, and Show doesn't check
    // its index.
    Show(std::clamp(value, 0, FrameCount() - 1));
}

void ImageAnimate::SetFps(int value) {
    if (value == fps) return;
    // A rate of 100 is held to 60, and 25 gives a wait of 0.04 seconds. Run reads the wait anew
    // for each picture, so a change during play counts from the next wait.
    fps = std::clamp(value, MIN_FPS, MAX_FPS);
    wait = 1.0f / static_cast<float>(fps);
}

int ImageAnimate::FirstFrame() const {
    return playDirection == Direction::FORWARD ? 0 : FrameCount() - 1;
}

void ImageAnimate::Play(Direction direction, Loop loop, std::function<void()> then, float startDelay, float loopDelay,
                        int framesPerSecond) {
    if (sprites.empty()) return;
    SetFps(framesPerSecond);
    delayStart = startDelay > 0 ? std::optional<float>(startDelay) : std::nullopt;
    delayLoop = loopDelay > 0 ? std::optional<float>(loopDelay) : std::nullopt;
    playDirection = direction;
    playLoop = loop;
    // Comes after the direction is stored, since rewinding shows that direction's first picture,
    // and before the callback is stored, since Stop clears it.
    Stop(true);
    callback = std::move(then);
    if (GetNode().ActiveInHierarchy() && Enabled()) {
        playing = true;
        routine = StartRoutine(Run());
    } else {
        // The callback then runs inside Play, before it returns.
        End();
    }
}

engine::Routine ImageAnimate::Run() {
    // A callback may start the strip again: this run then gives way to the new one.
    const int run = ++runs;
    const auto current = [this, run] { return playing && run == runs; };
    int step = playDirection == Direction::FORWARD ? 1 : -1;
    const int forward = step;
    if (delayStart) co_await engine::Seconds{*delayStart};
    while (current()) {
        // Play has already shown the first picture, so it stays for one wait before the next.
        co_await engine::Seconds{wait};
        if (!current()) break;
        const int next = frame + step;
        if (next >= 0 && next < FrameCount()) {
            Show(next);
            continue;
        }
        switch (playLoop) {
            case Loop::NONE: End(); break;
            case Loop::LOOP:
                if (delayLoop) co_await engine::Seconds{*delayLoop};
                // The strip may have been stopped during the delay, so this is tested again.
                if (current()) Show(FirstFrame());
                break;
            case Loop::YOYO:
                // The end picture isn't repeated: three pictures played forwards show 0, 1, 2, 1,
                // 0, 1.
                step = -step;
                // A wait between loops comes where the strip turns back at its starting end.
                if (delayLoop && step == forward) co_await engine::Seconds{*delayLoop};
                SetFrame(frame + step);
                break;
            case Loop::YOYO_ONCE:
                step = -step;
                SetFrame(frame + step);
                if (step == forward) End();
                break;
        }
    }
    // A newer run's handle must stay, or Stop could no longer reach that run.
    if (run == runs) routine = {};
}

void ImageAnimate::Stop(bool rewind) {
    callback = nullptr;
    StopRoutine(routine);
    playing = false;
    if (rewind) SetFrame(FirstFrame());
}

void ImageAnimate::End() {
    playing = false;
    delayStart.reset();
    delayLoop.reset();
    // Emptied before the call, so that the callback runs only once and may itself call Play;
    // anything cleared after the call would wipe what that Play had set.
    auto then = std::exchange(callback, nullptr);
    if (then) then();
}

void ImageAnimate::Destroy() {
    if (engine::Image* target = image.Get()) {
        target->SetEnabled(false);
        target->SetSprite(nullptr);
    }
    if (engine::SpriteRenderer* target = spriteRenderer.Get()) {
        target->SetEnabled(false);
        target->SetSprite(nullptr);
    }
    delayStart.reset();
    delayLoop.reset();
    callback = nullptr;
    StopAllRoutines();
    playing = false;
    frame = 0;
    routine = {};
    // From here Play and SetFrame do nothing until Init brings a new strip.
    sprites.clear();
}

} // namespace brindlemoor
