// Ogg Vorbis encoding of float samples, the compressed form the pack ships
// in (SDL_mixer and a phone's sound APIs both decode it). The stream's serial
// number is fixed and the encoder is fed in fixed-size blocks, so the same
// samples always give the same bytes.
#pragma once

#include "Mix.h"

#include <string>

namespace sound {

// `quality` is libvorbis's variable-bitrate quality, -0.1 (smallest) to 1.
// Empty when the encoder refuses the rate or quality.
std::string encodeOgg(const Samples& mono, int rate, float quality);
// The two channels must be of one length; the shorter one is padded with silence.
std::string encodeOgg(const Stereo& stereo, int rate, float quality);

} // namespace sound
