// RIFF/WAVE encoding of float samples as 16-bit little-endian PCM, the one
// format every SDL_mixer build plays without a codec. Samples are rounded
// and clamped to full scale, so the encoder itself can never wrap round.
#pragma once

#include "Mix.h"

#include <string>

namespace sound {

std::string encodeWav(const Samples& mono, int rate);
// The two channels must be of one length; the shorter one is padded with silence.
std::string encodeWav(const Stereo& stereo, int rate);

} // namespace sound
