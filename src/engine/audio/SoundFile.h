// Sounds read from Ogg Vorbis files, and the readers through which the mixer plays them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SoundReader;

/// One sound, shared by every voice that plays it and never changed once made. A short sound is decoded whole
/// when it loads; a streamed one (music, ambience) keeps only its compressed bytes and is decoded as it plays,
/// by each voice on its own.
class SoundFile {
public:
    static constexpr int MAX_CHANNELS = 2;

    /// Decodes a whole Ogg Vorbis file. Null, with the reason in `error`, when the bytes are not Ogg Vorbis of
    /// one or two channels.
    static std::shared_ptr<const SoundFile> Decode(std::vector<std::byte> bytes, std::string& error);
    /// Keeps the bytes to be decoded while playing, after checking that they can be.
    static std::shared_ptr<const SoundFile> Stream(std::vector<std::byte> bytes, std::string& error);
    /// Interleaved samples made in code.
    static std::shared_ptr<const SoundFile> FromSamples(int rate, int channels, std::vector<float> samples);

    int Rate() const { return rate; }
    int Channels() const { return channels; }
    std::int64_t Frames() const { return frames; }
    double Seconds() const { return static_cast<double>(frames) / rate; }
    bool IsStreamed() const { return streamed; }

    /// A reader at the first frame. It keeps the sound alive.
    static std::unique_ptr<SoundReader> Open(std::shared_ptr<const SoundFile> sound);

private:
    friend class DecodedReader;
    friend class StreamReader;

    int rate = 0;
    int channels = 0;
    std::int64_t frames = 0;
    bool streamed = false;
    std::vector<std::int16_t> pcm; // decoded from a file, interleaved
    std::vector<float> samples;    // made in code, interleaved
    std::vector<std::byte> bytes;  // streamed
};

/// Reads a sound's frames in order, interleaved in the sound's own channel count.
class SoundReader {
public:
    virtual ~SoundReader() = default;
    /// Up to `frames` frames into `out`; fewer only at the end of the sound.
    virtual int Read(float* out, int frames) = 0;
    /// Back to the first frame, so that a loop joins without a gap.
    virtual void Rewind() = 0;

    int Channels() const { return channels; }
    int Rate() const { return rate; }

protected:
    SoundReader(int channels, int rate) : channels(channels), rate(rate) {}

private:
    int channels;
    int rate;
};

} // namespace engine
