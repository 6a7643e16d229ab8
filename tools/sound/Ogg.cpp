// One logical Ogg stream: the three Vorbis headers on pages of their own
// (a decoder may start on the first audio page), then the audio packets.
// Samples beyond full scale are clamped before encoding, so the codec is
// never handed more than a player could play.
#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <initializer_list>

namespace sound {

namespace {

constexpr int serialNumber = 0x5570; // fixed: the output must not vary from run to run
constexpr std::size_t blockFrames = 1024;

void append(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Owns every libvorbis and libogg state of one encoding, in the order they
// must be cleared.
class Encoder {
public:
    Encoder() { vorbis_info_init(&info_); }
    ~Encoder()
    {
        if (started_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool start(int channels, int rate, float quality, std::string& out)
    {
        if (vorbis_encode_init_vbr(&info_, channels, rate, quality) != 0)
            return false;
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, serialNumber);
        started_ = true;

        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        for (ogg_packet* packet : {&identification, &comments, &codebooks})
            ogg_stream_packetin(&stream_, packet);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0)
            append(out, page);
        return true;
    }

    // `frames` frames already written into the buffer vorbis_analysis_buffer
    // handed out; zero frames ends the stream.
    void submit(std::size_t frames, std::string& out)
    {
        vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    append(out, page);
            }
        }
        if (frames == 0) {
            ogg_page page;
            while (ogg_stream_flush(&stream_, &page) != 0)
                append(out, page);
        }
    }

    float** buffer(std::size_t frames) { return vorbis_analysis_buffer(&dsp_, static_cast<int>(frames)); }

private:
    vorbis_info info_;
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool started_ = false;
};

std::string encode(std::initializer_list<const Samples*> channels, int rate, float quality)
{
    std::size_t frames = 0;
    for (const Samples* channel : channels)
        frames = std::max(frames, channel->size());

    std::string out;
    Encoder encoder;
    if (!encoder.start(static_cast<int>(channels.size()), rate, quality, out))
        return {};
    for (std::size_t from = 0; from < frames; from += blockFrames) {
        const std::size_t count = std::min(blockFrames, frames - from);
        float** buffer = encoder.buffer(count);
        std::size_t c = 0;
        for (const Samples* channel : channels) {
            for (std::size_t n = 0; n < count; ++n) {
                const std::size_t at = from + n;
                buffer[c][n] = at < channel->size() ? std::clamp((*channel)[at], -1.0f, 1.0f) : 0.0f;
            }
            ++c;
        }
        encoder.submit(count, out);
    }
    encoder.submit(0, out);
    return out;
}

} // namespace

std::string encodeOgg(const Samples& mono, int rate, float quality) { return encode({&mono}, rate, quality); }

std::string encodeOgg(const Stereo& stereo, int rate, float quality)
{
    return encode({&stereo.left, &stereo.right}, rate, quality);
}

} // namespace sound
