/*
 * Splits an Ogg file held in memory into Theora packets and decodes its Vorbis sound in the same
 * pass, then turns the packets into RGBA pictures on demand. Reading takes each stream's headers
 * before its data, since neither codec can start without them, and refuses a film whose first
 * picture is no key frame. A decoder shares ownership of the clip and keeps its own codec state.
 * To reach a frame it goes on from the last one decoded or starts again at a key frame, then
 * converts just the frame asked for.
 */
#include "engine/video/VideoClip.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <fmt/format.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include "engine/system/Resources.h"

namespace engine {

/// What a decoder needs to start: the stream's header and set-up tables.
struct VideoClip::Setup {
    th_info info;
    // Allocated by th_decode_headerin and owned here; it stays null until the set-up header has
    // been read, which Read tests at the end.
    th_setup_info* tables = nullptr;

    Setup() { th_info_init(&info); }
    ~Setup() {
        th_setup_free(tables);
        th_info_clear(&info);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;
};

namespace {

/// The Vorbis soundtrack, decoded as its packets come.
class SoundtrackReader {
    static constexpr int MAX_CHANNELS = 2;

public:
    SoundtrackReader() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~SoundtrackReader() {
        // The block and the synthesis state exist only once all three headers are in; the block is
        // cleared first because it was built on the other.
        if (started) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    SoundtrackReader(const SoundtrackReader&) = delete;
    SoundtrackReader& operator=(const SoundtrackReader&) = delete;

    /// False when the packet is not what a Vorbis stream holds at this point.
    bool Take(ogg_packet& packet) {
        // A Vorbis stream opens with three header packets: identification, comments and set-up.
        // Sound packets mean nothing before the last of them.
        if (headers < 3) {
            if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0) return false;
            if (++headers == 3) {
                if (info.channels < 1 || info.channels > MAX_CHANNELS) return false;
                vorbis_synthesis_init(&dsp, &info);
                vorbis_block_init(&dsp, &block);
                started = true;
            }
            return true;
        }
        // A packet that fails to decode is skipped and the soundtrack goes on, so Take still
        // returns true.
        if (vorbis_synthesis(&block, &packet) == 0) vorbis_synthesis_blockin(&dsp, &block);
        float** pcm = nullptr;
        // One packet may yield several runs of samples, or none. Each run must be acknowledged
        // with vorbis_synthesis_read, or the same samples would come back for ever.
        for (int count; (count = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0;) {
            // Vorbis gives one array per channel; the clip wants them interleaved, so stereo is
            // stored as left 0, right 0, left 1, right 1.
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < info.channels; ++c) samples.push_back(pcm[c][i]);
            vorbis_synthesis_read(&dsp, count);
        }
        return true;
    }

    // Without complete headers `out` keeps no samples, which makes GetSoundtrack report a silent
    // film. The samples are moved out, so this is the last call on the reader.
    void Finish(VideoClip::Soundtrack& out) {
        if (!started) return;
        out.rate = static_cast<int>(info.rate);
        out.channels = info.channels;
        out.samples = std::move(samples);
    }

private:
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    int headers = 0;
    bool started = false;
    std::vector<float> samples;
};

enum class StreamKind { UNKNOWN, VIDEO, SOUND, OTHER };

struct Stream {
    ogg_stream_state state{};
    StreamKind kind = StreamKind::UNKNOWN;
    int headers = 0;
};

} // namespace

VideoClip::VideoClip() : setup(std::make_unique<Setup>()) {}

VideoClip::~VideoClip() = default;

std::shared_ptr<const VideoClip> VideoClip::Load(std::string_view path, std::string& error) {
    auto bytes = resources::Read(path, true);
    if (!bytes) {
        error = fmt::format("no film at {}", path);
        return nullptr;
    }
    return Read(std::move(*bytes), error);
}

std::shared_ptr<const VideoClip> VideoClip::Read(std::vector<std::byte> bytes, std::string& error) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<VideoClip> clip(new VideoClip());
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

    std::map<int, Stream> streams;
    th_comment comment;
    th_comment_init(&comment);
    SoundtrackReader sound;
    bool hasVideo = false;
    bool hasSound = false;
    bool damaged = false;

    ogg_page page;
    while (!damaged && ogg_sync_pageout(&sync, &page) == 1) {
        const int serial = ogg_page_serialno(&page);
        auto found = streams.find(serial);
        if (found == streams.end()) {
            // A stream can be joined only at its first page, which carries the headers.
            if (!ogg_page_bos(&page)) continue; // a stream that began before the file did
            found = streams.emplace(serial, Stream{}).first;
            ogg_stream_init(&found->second.state, serial);
        }
        Stream& stream = found->second;
        ogg_stream_pagein(&stream.state, &page);
        ogg_packet packet;
        while (!damaged && ogg_stream_packetout(&stream.state, &packet) == 1) {
            if (stream.kind == StreamKind::UNKNOWN) {
                // A positive result means that the packet was a Theora header. Once a picture
                // stream is found, further ones are not tried here and end up as OTHER.
                if (!hasVideo && th_decode_headerin(&clip->setup->info, &comment, &clip->setup->tables, &packet) > 0) {
                    stream.kind = StreamKind::VIDEO;
                    stream.headers = 1;
                    hasVideo = true;
                    continue;
                }
                // The header is tested first, so that a foreign packet never reaches the reader
                // and upsets its header count.
                if (!hasSound && vorbis_synthesis_idheader(&packet) && sound.Take(packet)) {
                    stream.kind = StreamKind::SOUND;
                    hasSound = true;
                    continue;
                }
                // Decided by the first packet alone; later packets of this stream are taken out
                // and dropped.
                stream.kind = StreamKind::OTHER;
            }
            if (stream.kind == StreamKind::VIDEO) {
                if (stream.headers < 3) {
                    const int result = th_decode_headerin(&clip->setup->info, &comment, &clip->setup->tables, &packet);
                    if (result > 0) {
                        ++stream.headers;
                        continue;
                    }
                    if (result < 0) {
                        damaged = true;
                        error = "the film's picture headers are damaged";
                        break;
                    }
                    // A result of 0 means that this packet is already picture data, so it is not
                    // skipped but falls through and becomes a frame.
                    stream.headers = 3;
                }
                // Each data packet is one frame, so an index into `frames` is a frame number. The
                // bytes are copied because libogg reuses its packet memory.
                Packet& frame = clip->frames.emplace_back();
                frame.data.assign(packet.packet, packet.packet + packet.bytes);
                frame.granule = packet.granulepos;
                // An empty packet repeats the picture before it, so it can never serve as a
                // starting point.
                frame.keyFrame = packet.bytes > 0 && th_packet_iskeyframe(&packet) == 1;
            } else if (stream.kind == StreamKind::SOUND) {
                sound.Take(packet);
            }
        }
    }
    // Every path out of the loop, a damaged film included, comes through here, so the libogg and
    // comment buffers are freed before any return.
    for (auto& [serial, stream] : streams) ogg_stream_clear(&stream.state);
    th_comment_clear(&comment);
    ogg_sync_clear(&sync);

    if (damaged) return nullptr;
    const th_info& info = clip->setup->info;
    if (!hasVideo || !clip->setup->tables) {
        error = "not an Ogg file with a Theora picture stream";
        return nullptr;
    }
    // DecodeTo searches backwards for a key frame and stops at 0 without testing it, so frame 0
    // has to be one.
    if (clip->frames.empty() || !clip->frames.front().keyFrame) {
        error = "the film has no pictures, or does not begin with a whole one";
        return nullptr;
    }
    clip->width = static_cast<int>(info.pic_width);
    clip->height = static_cast<int>(info.pic_height);
    clip->pictureX = static_cast<int>(info.pic_x);
    clip->pictureY = static_cast<int>(info.pic_y);
    // A ratio, so that rates such as 30000 / 1001 (about 29.97) are kept; a zero denominator gives
    // 0, which is refused below.
    clip->frameRate = info.fps_denominator > 0 ? static_cast<double>(info.fps_numerator) / info.fps_denominator : 0;
    if (clip->width <= 0 || clip->height <= 0 || clip->frameRate <= 0) {
        error = "the film has no size or no frame rate";
        return nullptr;
    }
    sound.Finish(clip->soundtrack);
    return clip;
}

struct VideoDecoder::State {
    th_dec_ctx* context = nullptr;
    ~State() { th_decode_free(context); }
};

VideoDecoder::VideoDecoder(std::shared_ptr<const VideoClip> clip) : clip(std::move(clip)) {}

VideoDecoder::~VideoDecoder() = default;

// Replacing the state frees the old context. The caller must check `context`, which is null when
// the allocation fails.
void VideoDecoder::Restart() {
    state = std::make_unique<State>();
    state->context = th_decode_alloc(&clip->setup->info, clip->setup->tables);
    decoded = -1;
}

bool VideoDecoder::DecodeTo(std::int64_t frame, Picture& out) {
    if (!clip) return false;
    // The upper bound is at least 0, as Read gives out no clip without frames.
    frame = std::clamp<std::int64_t>(frame, 0, clip->FrameCount() - 1);
    // `out` is left untouched here, so a caller has to pass the same Picture each time to find the
    // frame in it.
    if (frame == decoded) return true;
    // From the key frame at or before the frame wanted, unless the decoder is already between the two.
    std::int64_t key = frame;
    while (key > 0 && !clip->frames[static_cast<std::size_t>(key)].keyFrame) --key;
    // With key frames at 0 and 30 and frame 10 decoded, frame 12 needs only 11 and 12. Frame 35
    // starts again at 30, since 10 is below 29; from 29 the decoder would simply go on.
    if (!state || !state->context || frame < decoded || decoded < key - 1) {
        Restart();
        if (!state->context) return false;
        decoded = key - 1;
    }
    for (std::int64_t next = decoded + 1; next <= frame; ++next) {
        const VideoClip::Packet& packet = clip->frames[static_cast<std::size_t>(next)];
        ogg_packet op{};
        op.packet = const_cast<unsigned char*>(packet.data.data());
        op.bytes = static_cast<long>(packet.data.size());
        op.granulepos = packet.granule;
        // The three header packets are numbered 0 to 2, so frame 0 is packet 3.
        op.packetno = next + 3;
        ogg_int64_t granule = 0;
        const int result = th_decode_packetin(state->context, &op, &granule);
        if (result < 0 && result != TH_DUPFRAME) {
            // Later frames build on this one, so the context is dropped and the next call starts
            // from a key frame.
            state.reset();
            decoded = -1;
            return false;
        }
        decoded = next;
    }
    return Convert(out);
}

bool VideoDecoder::Convert(Picture& out) const {
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(state->context, planes) != 0) return false;
    const th_info& info = clip->setup->info;
    // Colour planes are full size in 4:4:4, half as wide in 4:2:2, and half as wide and half as
    // high in 4:2:0.
    const int xShift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int yShift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    out.width = clip->width;
    out.height = clip->height;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // Video levels (16 to 235) to full range, as the studio matrix has them, in fixed point.
    constexpr int ONE = 1 << 16;
    const auto clamp = [](int value) { return static_cast<std::uint8_t>(std::clamp(value >> 16, 0, 255)); };
    for (int y = 0; y < out.height; ++y) {
        // The planes hold the whole coded frame, of which the visible picture is a window. The
        // offset is added before the shift, so with 4:2:0 row 5 of the frame reads colour row 2.
        const int row = y + clip->pictureY;
        const unsigned char* luma = planes[0].data + static_cast<std::ptrdiff_t>(row) * planes[0].stride;
        const unsigned char* blue = planes[1].data + static_cast<std::ptrdiff_t>(row >> yShift) * planes[1].stride;
        const unsigned char* red = planes[2].data + static_cast<std::ptrdiff_t>(row >> yShift) * planes[2].stride;
        std::uint8_t* pixel = out.pixels.data() + static_cast<std::size_t>(y) * out.width * 4;
        for (int x = 0; x < out.width; ++x, pixel += 4) {
            const int column = x + clip->pictureX;
            // 76309 / 65536 is about 1.164, or 255 / 219: luma 16 gives 0 and, once rounded, 235
            // gives 255.
            const int l = (luma[column] - 16) * 76309;
            const int u = blue[column >> xShift] - 128;
            const int v = red[column >> xShift] - 128;
            // Half of ONE rounds to nearest before the shift drops the fraction; sums outside 0 to
            // 255 are cut off by the clamp.
            pixel[0] = clamp(l + 104597 * v + ONE / 2);
            pixel[1] = clamp(l - 25675 * u - 53279 * v + ONE / 2);
            pixel[2] = clamp(l + 132201 * u + ONE / 2);
            pixel[3] = 255;
        }
    }
    return true;
}

} // namespace engine
