#pragma once
// The sound-shaping attributes shared by sound recipes and tune instruments.
#include "assetgen/attributes.h"
#include "assetgen/voice.h"

namespace assetgen {

// Takes wave=, duty=, env=, vol=, detune=, sub=, fm=ratio,index, fmdecay=, vibrato=rate,depth[,delay],
// lp=/hp=/bp=from[>to], fenv=amount,decay and res= from the attributes.
VoiceSettings ReadVoiceSettings(Attributes& attributes);

// "a" or "a>b": a value and where it sweeps to.
std::pair<double, double> ParseSweep(const SourceLine& line, const std::string& text);

}  // namespace assetgen
