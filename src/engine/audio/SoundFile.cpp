/*
 * Decodes Ogg Vorbis bytes held in memory through vorbisfile and hands out float frames to
 * readers. Decode runs a Decoder to the end and keeps sixteen-bit samples, Stream opens one merely
 * to check the bytes and keeps them compressed, and FromSamples takes ready floats. Open then
 * picks a reader that copies from the shared samples or one with a Decoder of its own. Each reader
 * has its own position and shares ownership of the sound, so several voices can play it
 * independently.
 */
#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <fmt/format.h>
#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

// Decoded sounds are kept in sixteen bits, as the files were made, and every decoded sample takes a value that they
// can hold, so that a sound streamed and the same sound decoded whole play alike.
constexpr float PCM_SCALE = 32767.0f;

// Clamps before scaling, as a larger sample would not fit in sixteen bits. The range is symmetric:
// -1 gives -32767 and 1 gives 32767, so -32768 never occurs. 0.5 scales to 16383.5 and rounds away
// from zero to 16384.
std::int16_t ToPcm(float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * PCM_SCALE));
}

float FromPcm(std::int16_t sample) {
    return static_cast<float>(sample) / PCM_SCALE;
}

// The decoder reads from memory: the bytes come from the resource reader, which may hold them in a package.
struct Source {
    const std::byte* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
};

// Follows the fread contract that vorbisfile expects: whole items are copied and their number
// returned. With 10 bytes left and items of 4, it copies 8 and returns 2; at the end it returns 0.
std::size_t ReadSource(void* buffer, std::size_t size, std::size_t count, void* opaque) {
    auto& source = *static_cast<Source*>(opaque);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (source.size - source.position) / size);
    std::memcpy(buffer, source.data + source.position, items * size);
    source.position += items * size;
    return items;
}

int SeekSource(void* opaque, ogg_int64_t offset, int whence) {
    auto& source = *static_cast<Source*>(opaque);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(source.position)
                                                  : static_cast<ogg_int64_t>(source.size);
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, since vorbisfile seeks there to learn the length. A
    // refused seek leaves the position alone, which keeps it within size for the subtraction in
    // ReadSource.
    if (target < 0 || target > static_cast<ogg_int64_t>(source.size)) return -1;
    source.position = static_cast<std::size_t>(target);
    return 0;
}

long TellSource(void* opaque) {
    return static_cast<long>(static_cast<Source*>(opaque)->position);
}

constexpr ov_callbacks CALLBACKS{ReadSource, SeekSource, nullptr, TellSource};

/// An open decoder over bytes that outlive it.
class Decoder {
public:
    Decoder(const std::vector<std::byte>& bytes, std::string& error) : source{bytes.data(), bytes.size()} {
        // vorbisfile keeps the address of source for later reads, so a Decoder must stay where it
        // was built.
        const int result = ov_open_callbacks(&source, &file, nullptr, 0, CALLBACKS);
        if (result != 0) {
            error = result == OV_ENOTVORBIS ? "not an Ogg Vorbis file" : "a damaged Ogg Vorbis file";
            return;
        }
        // Set before the channel check, so that the destructor also clears a file that opened but
        // is refused below.
        open = true;
        const vorbis_info* info = ov_info(&file, -1);
        if (!info || info->channels < 1 || info->channels > SoundFile::MAX_CHANNELS) {
            error = fmt::format("{} channels; a sound has one or two", info ? info->channels : 0);
            return;
        }
        channels = info->channels;
        rate = static_cast<int>(info->rate);
        frames = std::max<ogg_int64_t>(0, ov_pcm_total(&file, -1));
        ok = true;
    }
    ~Decoder() {
        if (open) ov_clear(&file);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool Ok() const { return ok; }

    /// Up to `count` interleaved frames; fewer only at the end (or at damage, which ends the sound).
    int Read(float* out, int count) {
        int done = 0;
        while (done < count) {
            float** pcm = nullptr;
            int link = 0;
            // One call may yield fewer frames than asked for, hence the loop. A hole is a gap in
            // the data and decoding goes on after it; zero or another error ends the sound.
            const long got = ov_read_float(&file, &pcm, count - done, &link);
            if (got == OV_HOLE) continue;
            if (got <= 0) break;
            // A chained file may change its channel count; only the first link's layout is honoured.
            const int linkChannels = ov_info(&file, link) ? ov_info(&file, link)->channels : channels;
            // A mono link in a stereo file fills both outputs from its one channel; a stereo link
            // in a mono file gives its first channel.
            for (long frame = 0; frame < got; ++frame)
                for (int channel = 0; channel < channels; ++channel)
                    out[(done + frame) * channels + channel] =
                        FromPcm(ToPcm(pcm[std::min(channel, linkChannels - 1)][frame]));
            done += static_cast<int>(got);
        }
        return done;
    }

    void Rewind() { ov_pcm_seek(&file, 0); }

    int channels = 0;
    int rate = 0;
    std::int64_t frames = 0;

private:
    Source source;
    OggVorbis_File file{};
    bool open = false;
    bool ok = false;
};

} // namespace

class DecodedReader final : public SoundReader {
public:
    explicit DecodedReader(std::shared_ptr<const SoundFile> sound)
        : SoundReader(sound->channels, sound->rate), sound(std::move(sound)) {}

    int Read(float* out, int count) override {
        // With 10 stereo frames, position 8 and count 4, 2 frames remain: 4 samples are copied
        // from index 16. The next call copies nothing and returns 0.
        const auto remaining = sound->frames - position;
        const int frames = static_cast<int>(std::min<std::int64_t>(count, remaining));
        const auto first = position * sound->channels;
        const auto samples = static_cast<std::ptrdiff_t>(frames) * sound->channels;
        if (sound->pcm.empty()) {
            std::copy_n(sound->samples.data() + first, samples, out);
        } else {
            std::transform(sound->pcm.data() + first, sound->pcm.data() + first + samples, out, FromPcm);
        }
        position += frames;
        return frames;
    }
    void Rewind() override { position = 0; }

private:
    std::shared_ptr<const SoundFile> sound;
    std::int64_t position = 0;
};

class StreamReader final : public SoundReader {
public:
    // The decoder points into the bytes of the member sound, so sound must be declared before it:
    // built first, destroyed last. The explicit this matters, as the parameter has been moved from
    // by then.
    StreamReader(std::shared_ptr<const SoundFile> sound, std::string& error)
        : SoundReader(sound->channels, sound->rate), sound(std::move(sound)), decoder(this->sound->bytes, error) {}

    int Read(float* out, int count) override { return decoder.Read(out, count); }
    void Rewind() override { decoder.Rewind(); }

private:
    std::shared_ptr<const SoundFile> sound;
    Decoder decoder;
};

std::shared_ptr<const SoundFile> SoundFile::Decode(std::vector<std::byte> bytes, std::string& error) {
    Decoder decoder(bytes, error);
    if (!decoder.Ok()) return nullptr;
    auto sound = std::make_shared<SoundFile>();
    sound->rate = decoder.rate;
    sound->channels = decoder.channels;
    // The stated length is only a hint: a damaged file ends where decoding stops.
    constexpr int CHUNK = 4096;
    sound->pcm.reserve(static_cast<std::size_t>(decoder.frames * decoder.channels));
    std::vector<float> chunk(static_cast<std::size_t>(CHUNK * decoder.channels));
    while (const int got = decoder.Read(chunk.data(), CHUNK))
        std::transform(chunk.begin(), chunk.begin() + got * decoder.channels, std::back_inserter(sound->pcm), ToPcm);
    sound->pcm.shrink_to_fit();
    // Counted from what was decoded, so DecodedReader cannot run past the samples when the stated
    // length was too long.
    sound->frames = static_cast<std::int64_t>(sound->pcm.size()) / sound->channels;
    if (sound->frames == 0) {
        error = "no samples";
        return nullptr;
    }
    return sound;
}

std::shared_ptr<const SoundFile> SoundFile::Stream(std::vector<std::byte> bytes, std::string& error) {
    auto sound = std::make_shared<SoundFile>();
    {
        // A trial decoder, closed at the end of this block before the bytes are moved. Its stated
        // length becomes the sound's, as no samples are read here.
        Decoder decoder(bytes, error);
        if (!decoder.Ok()) return nullptr;
        if (decoder.frames == 0) {
            error = "no samples";
            return nullptr;
        }
        sound->rate = decoder.rate;
        sound->channels = decoder.channels;
        sound->frames = decoder.frames;
    }
    sound->streamed = true;
    sound->bytes = std::move(bytes);
    return sound;
}

std::shared_ptr<const SoundFile> SoundFile::FromSamples(int rate, int channels, std::vector<float> samples) {
    auto sound = std::make_shared<SoundFile>();
    sound->rate = rate;
    sound->channels = channels;
    // Channels must not be zero. The division drops an incomplete last frame: 5 samples in 2
    // channels make 2 frames.
    sound->frames = static_cast<std::int64_t>(samples.size()) / channels;
    sound->samples = std::move(samples);
    return sound;
}

std::unique_ptr<SoundReader> SoundFile::Open(std::shared_ptr<const SoundFile> sound) {
    if (!sound->streamed) return std::make_unique<DecodedReader>(std::move(sound));
    std::string error; // the bytes were checked when the sound was made
    return std::make_unique<StreamReader>(std::move(sound), error);
}

} // namespace engine
