/*
 * Runs a clock in seconds and shows the film frame that belongs to it, decoding into one reused
 * picture and copying that to a texture. Sound is not steered by the clock: each start cuts the
 * soundtrack at the current time and plays the rest as a new instance. Loading waits until
 * playing, seeking or an explicit Prepare needs it, and a failure stops playback and raises
 * OnError.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"

namespace engine {

void VideoPlayer::Describe(Description<VideoPlayer>& type) {
    type.Field("clip", &VideoPlayer::clip);
    type.Field("bus", &VideoPlayer::bus);
    type.Field("target", &VideoPlayer::target);
    type.Operation("Play", &VideoPlayer::Play);
    type.Operation("Pause", &VideoPlayer::Pause);
    type.Operation("Stop", &VideoPlayer::Stop);
}
ENGINE_REGISTER(VideoPlayer);

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

// Only forgets the old film; the new path is read by the next Prepare, and the texture stays as it
// is until then.
void VideoPlayer::SetClip(std::string path) {
    Stop();
    clip = std::move(path);
    film.reset();
    decoder.reset();
}

void VideoPlayer::Fail(std::string reason) {
    playing = false;
    sound = {};
    LogWarning("$Video# {}: {}", clip, reason);
    OnError.Raise(std::move(reason));
}

// `decoder` marks a prepared film. A failed load leaves it null, so the next call tries again.
void VideoPlayer::Prepare() {
    if (decoder) return;
    std::string error;
    film = VideoClip::Load(clip, error);
    if (!film) {
        Fail(std::move(error));
        return;
    }
    decoder = std::make_unique<VideoDecoder>(film);
    time = 0;
    Show(0);
}

void VideoPlayer::Show(std::int64_t frame) {
    if (!decoder) return;
    if (!decoder->DecodeTo(frame, picture)) {
        Fail(fmt::format("frame {} cannot be decoded", frame));
        // Frame() now gives -1, and the next Prepare reads the film afresh.
        decoder.reset();
        return;
    }
    if (!Graphics::Started()) return;
    const glm::ivec2 size{picture.width, picture.height};
    if (!texture || texture->Size() != size) {
        texture = Texture::Create(size, TextureFormat::RGBA8, picture.pixels, {.premultiply = false}, clip);
        if (auto* image = target.Get()) image->SetTexture(texture);
    } else {
        texture->Update({0, 0}, size, picture.pixels);
    }
}

void VideoPlayer::StartSound() {
    sound = {};
    const VideoClip::Soundtrack* track = film ? film->GetSoundtrack() : nullptr;
    if (!track || !AudioSystem::Exists()) return;
    // The soundtrack from where the pictures stand.
    const auto first =
        std::min(static_cast<std::size_t>(std::llround(time * track->rate)) * track->channels, track->samples.size());
    // The sound may be shorter than the pictures; the rest of the film is then silent.
    if (first >= track->samples.size()) return;
    std::vector<float> tail(track->samples.begin() + static_cast<std::ptrdiff_t>(first), track->samples.end());
    sound =
        AudioSystem::Get().CreateInstance(SoundFile::FromSamples(track->rate, track->channels, std::move(tail)), bus);
    sound.Start();
}

void VideoPlayer::Play() {
    Prepare();
    if (!decoder || playing) return;
    // Only a film that has run out rewinds; one paused during its last frame goes on.
    if (Frame() >= FrameCount() - 1 && time >= Length()) time = 0;
    playing = true;
    StartSound();
}

void VideoPlayer::Pause() {
    playing = false;
    sound = {};
}

void VideoPlayer::Stop() {
    Pause();
    time = 0;
    if (decoder) Show(0);
}

std::int64_t VideoPlayer::Frame() const {
    return decoder ? decoder->Frame() : -1;
}

void VideoPlayer::SetFrame(std::int64_t frame) {
    Prepare();
    if (!decoder) return;
    frame = std::clamp<std::int64_t>(frame, 0, FrameCount() - 1);
    time = static_cast<double>(frame) / FrameRate();
    Show(frame);
    // A failed Show has cleared `playing`, so no sound starts for a broken film.
    if (playing) StartSound();
}

std::int64_t VideoPlayer::FrameCount() const {
    return film ? film->FrameCount() : 0;
}

double VideoPlayer::FrameRate() const {
    return film ? film->FrameRate() : 0;
}

double VideoPlayer::Time() const {
    return time;
}

double VideoPlayer::Length() const {
    return film ? film->Seconds() : 0;
}

double VideoPlayer::Progress() const {
    const double length = Length();
    return length > 0 ? std::clamp(time / length, 0.0, 1.0) : 0;
}

void VideoPlayer::Update() {
    if (!playing || !decoder) return;
    time += Time::UnscaledDeltaTime();
    if (time >= Length()) {
        time = Length();
        Show(FrameCount() - 1);
        // Cleared before the event, so that a handler can call Play, which then starts again from
        // 0.
        playing = false;
        OnEnded.Raise();
        return;
    }
    // At 25 frames a second, 0.05 s gives 1.25, so frame 1. Nothing is decoded until the number
    // changes.
    const auto frame = static_cast<std::int64_t>(std::floor(time * FrameRate()));
    if (frame != Frame()) Show(frame);
}

void VideoPlayer::OnDisable() {
    Pause();
}

void VideoPlayer::OnDestroy() {
    sound = {};
}

} // namespace engine
