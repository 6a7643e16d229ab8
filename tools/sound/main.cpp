// upstairs_sounds DIRECTORY: synthesises every sound effect the game plays
// and the background music, and writes them into DIRECTORY as Ogg Vorbis
// files named after the game's own names (the game asks for "x.mp3"; the
// engine's file lookup finds "x.ogg"). It writes only those files (and
// removes the WAV files of the same names that earlier packs were made of),
// leaving anything else in the directory alone. The output depends on
// nothing but this program: the same bytes on every run.
#include "Effects.h"
#include "Music.h"
#include "Ogg.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Vorbis qualities that keep the whole pack within 1 MB: the effects are
// short and mono, so they can afford more than the half-minute stereo music.
constexpr float effectQuality = 0.3f;
constexpr float musicQuality = 0.1f;
// The codec smears a sharp attack a few milliseconds backwards; this much
// silence before a one-shot keeps the smear off its very first sample,
// where it would sound as a click.
constexpr double leadIn = 0.006;

// Writes next to the target and renames, so a reader never sees half a file.
bool writeFile(const fs::path& path, const std::string& bytes)
{
    const fs::path partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "upstairs_sounds: cannot write %s\n", partial.c_str());
            return false;
        }
    }
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) {
        std::fprintf(stderr, "upstairs_sounds: cannot rename %s to %s: %s\n", partial.c_str(), path.c_str(),
                     error.message().c_str());
        fs::remove(partial, error);
        return false;
    }
    return true;
}

// An empty encoding is the encoder refusing its settings.
bool writeEncoded(const fs::path& directory, const char* stem, const std::string& bytes)
{
    if (bytes.empty()) {
        std::fprintf(stderr, "upstairs_sounds: cannot encode %s\n", stem);
        return false;
    }
    if (!writeFile(directory / (std::string(stem) + ".ogg"), bytes))
        return false;
    // Earlier packs were WAV: a build tree updated in place must not ship both.
    std::error_code error;
    fs::remove(directory / (std::string(stem) + ".wav"), error);
    return true;
}

std::string effectFile(const sound::Effect& effect)
{
    sound::Samples samples = effect.render();
    sound::normalise(samples, effect.peak);
    if (!effect.loops)
        sound::fadeEdges(samples, sound::effectRate, 0.003);
    if (!effect.loops)
        samples.insert(samples.begin(), sound::samplesFor(leadIn, sound::effectRate), 0.0f);
    return sound::encodeOgg(samples, sound::effectRate, effectQuality);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const fs::path directory = argv[1];
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "upstairs_sounds: cannot create %s: %s\n", directory.c_str(), error.message().c_str());
        return 1;
    }

    std::vector<sound::Effect> effects = sound::machineEffects();
    for (auto group : {sound::voiceEffects, sound::stingerEffects})
        for (const sound::Effect& effect : group())
            effects.push_back(effect);

    std::size_t bytes = 0;
    for (const sound::Effect& effect : effects) {
        const std::string file = effectFile(effect);
        if (!writeEncoded(directory, effect.stem, file))
            return 1;
        bytes += file.size();
    }
    const std::string music = sound::encodeOgg(sound::music(), sound::musicRate, musicQuality);
    if (!writeEncoded(directory, sound::musicStem, music))
        return 1;
    bytes += music.size();

    std::printf("upstairs_sounds: %zu effects and the music, %zu bytes, in %s\n", effects.size(), bytes,
                directory.c_str());
    return 0;
}
