// Plays a film on its node: its pictures into a texture that a raw image shows, its soundtrack on a bus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/EventInstance.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/system/Picture.h"

namespace engine {

template <typename T>
class Description;
class RawImage;
class Texture;
class VideoClip;
class VideoDecoder;

/// The film runs on unscaled time from the frame it stands at: a film is watched, not played, so the game's time
/// scale leaves it alone. Its pictures go to `target` (and are kept in memory without a graphics device); its
/// soundtrack plays through the audio system on `bus`, starting where the pictures are.
class VideoPlayer : public Component {
public:
    static void Describe(Description<VideoPlayer>& type);
    VideoPlayer();
    ~VideoPlayer() override;

    const std::string& Clip() const { return clip; }
    void SetClip(std::string path);

    /// Reads the film and shows its first frame; a film that cannot be read raises `OnError` instead.
    void Prepare();
    bool IsPrepared() const { return decoder != nullptr; }

    /// From the current frame; prepares first when needed.
    void Play();
    /// Holds the picture and the sound where they are.
    void Pause();
    /// Stops and goes back to the first frame.
    void Stop();
    bool IsPlaying() const { return playing; }

    /// The frame shown, -1 before the first.
    std::int64_t Frame() const;
    /// Shows another frame; a playing film goes on from there, its sound with it.
    void SetFrame(std::int64_t frame);
    std::int64_t FrameCount() const;
    double FrameRate() const;
    /// Seconds from the start to the frame shown, and of the whole film.
    double Time() const;
    double Length() const;
    /// How far the film has got, from 0 to 1.
    double Progress() const;

    /// The frame shown, as pixels.
    const Picture& CurrentPicture() const { return picture; }
    /// The frame shown on the device; null without one.
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

    /// Raised once when the last frame has been shown for its time.
    Event<> OnEnded;
    /// Raised with the reason when the film cannot be read or decoded.
    Event<std::string> OnError;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(std::int64_t frame);
    void StartSound();
    void Fail(std::string reason);

    std::string clip;
    std::string bus = "bus:/";
    Ref<RawImage> target;

    std::shared_ptr<const VideoClip> film;
    std::unique_ptr<VideoDecoder> decoder;
    Picture picture;
    std::shared_ptr<Texture> texture;
    EventInstance sound;
    /// Seconds into the film.
    double time = 0;
    bool playing = false;
};

} // namespace engine
