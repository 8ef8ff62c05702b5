// Films: Ogg files of Theora pictures with an optional Vorbis soundtrack, decoded from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/Picture.h"

namespace engine {

/// A film's packets, split from its pages once, and its soundtrack decoded whole. Pictures are decoded one after
/// another by a `VideoDecoder`, from the start or from the nearest key frame, so any frame can be reached.
class VideoClip {
public:
    /// The film at a resource path ("video/intro.ogv"); null, with the reason in `error`.
    static std::shared_ptr<const VideoClip> Load(std::string_view path, std::string& error);
    /// Null, with the reason, for bytes that are not an Ogg file with one Theora stream.
    static std::shared_ptr<const VideoClip> Read(std::vector<std::byte> bytes, std::string& error);

    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    /// The picture's visible size, in pixels.
    int Width() const { return width; }
    int Height() const { return height; }
    double FrameRate() const { return frameRate; }
    std::int64_t FrameCount() const { return static_cast<std::int64_t>(frames.size()); }
    double Seconds() const { return frameRate > 0 ? static_cast<double>(frames.size()) / frameRate : 0; }
    /// The soundtrack's samples, interleaved; none for a silent film.
    struct Soundtrack {
        int rate = 0;
        int channels = 0;
        std::vector<float> samples;
    };
    const Soundtrack* GetSoundtrack() const { return soundtrack.samples.empty() ? nullptr : &soundtrack; }

private:
    friend class VideoDecoder;
    struct Packet {
        std::vector<unsigned char> data;
        std::int64_t granule = -1;
        bool keyFrame = false;
    };
    struct Setup;

    VideoClip();

    int width = 0;
    int height = 0;
    int pictureX = 0;
    int pictureY = 0;
    double frameRate = 0;
    std::vector<Packet> frames;
    std::unique_ptr<Setup> setup;
    Soundtrack soundtrack;
};

/// Decodes one clip's pictures in order. Going back, or far ahead, starts again from the key frame before the
/// frame asked for.
class VideoDecoder {
public:
    explicit VideoDecoder(std::shared_ptr<const VideoClip> clip);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Decodes up to `frame` (kept within the clip) and converts it to RGBA; false when the film is damaged there.
    bool DecodeTo(std::int64_t frame, Picture& out);
    /// The frame decoded last, -1 before the first.
    std::int64_t Frame() const { return decoded; }

private:
    void Restart();
    bool Convert(Picture& out) const;

    std::shared_ptr<const VideoClip> clip;
    struct State;
    std::unique_ptr<State> state;
    std::int64_t decoded = -1;
};

} // namespace engine
