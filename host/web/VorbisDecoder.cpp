// The sound pack's Ogg Vorbis decoded by the program itself, for browsers
// whose own decoder refuses it (Safari before it learnt Vorbis): the page's
// player (page/audio.js) asks for it only then. stb_vorbis is compiled here
// from Debian's header. A file of the pack longer than any sound the game
// ships is refused, so a bad file cannot fill the memory.
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

#include "engine/Files.h"
#include "engine/Log.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Ten minutes of stereo at 48 kHz; the music is two.
constexpr int kMaxFrames = 10 * 60 * 48000;

} // namespace

// Decodes a file of the data pack into interleaved 16-bit samples; the
// returned buffer (malloc'ed, for the caller to free) holds `*frames`
// frames of `*channels` samples at `*rate` Hz. Null (logged) when the file
// cannot be read or decoded.
extern "C" EMSCRIPTEN_KEEPALIVE short* upstairs_decodeVorbis(const char* path, int* channels, int* rate,
                                                            int* frames)
{
    const std::optional<std::string> bytes = engine::Files::instance().readAll(path ? path : "");
    if (!bytes) {
        engine::log("web: no sound file %s to decode", path ? path : "(null)");
        return nullptr;
    }
    short* samples = nullptr;
    const int decoded = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                 static_cast<int>(bytes->size()), channels, rate, &samples);
    if (decoded <= 0 || decoded > kMaxFrames || *channels < 1 || *channels > 2) {
        engine::log("web: %s is not a sound this player takes (%d frames)", path, decoded);
        std::free(samples);
        return nullptr;
    }
    *frames = decoded;
    return samples;
}
