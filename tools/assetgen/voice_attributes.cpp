/*
 * Turns the sound attributes of a source line into voice settings. Each attribute is optional, and
 * a missing one leaves the struct's default in place. Attributes not taken here remain for the
 * caller to use or reject.
 */
#include "assetgen/voice_attributes.h"

#include "assetgen/values.h"

namespace assetgen {

// A single value becomes a sweep that stays put: "800" gives 800 and 800, while "800>200" gives
// 800 and 200. Ranges are left to the caller, since no limits are checked here.
std::pair<double, double> ParseSweep(const SourceLine& line, const std::string& text) {
  const auto parts = Split(text, '>');
  if (parts.size() == 1) {
    const double value = ParseNumber(line, parts[0]);
    return {value, value};
  }
  if (parts.size() != 2) Fail(line, "write a sweep as from>to");
  return {ParseNumber(line, parts[0]), ParseNumber(line, parts[1])};
}

namespace {

// The count is checked before any number is parsed, so callers may index up to the minimum they
// asked for.
std::vector<double> NumberList(const SourceLine& line, const std::string& text, std::size_t least,
                               std::size_t most, const std::string& usage) {
  const auto parts = Split(text, ',');
  if (parts.size() < least || parts.size() > most) Fail(line, "write " + usage);
  std::vector<double> numbers;
  for (const auto& part : parts) numbers.push_back(ParseNumber(line, part));
  return numbers;
}

}  // namespace

VoiceSettings ReadVoiceSettings(Attributes& attributes) {
  const SourceLine& line = attributes.Line();
  VoiceSettings s;
  if (auto wave = attributes.Take("wave")) s.wave = ParseWave(line, *wave);
  if (auto duty = attributes.Take("duty")) s.duty = ParseNumber(line, *duty);
  if (auto env = attributes.Take("env")) s.envelope = ParseEnvelope(line, *env);
  if (auto vol = attributes.Take("vol")) s.volume = ParseNumber(line, *vol);
  if (auto detune = attributes.Take("detune")) s.detune = ParseNumber(line, *detune);
  if (auto sub = attributes.Take("sub")) s.sub = ParseNumber(line, *sub);
  if (auto fm = attributes.Take("fm")) {
    const auto n = NumberList(line, *fm, 2, 2, "fm=ratio,index");
    s.fm_ratio = n[0];
    s.fm_index = n[1];
    // RenderVoice reads a ratio of 0 as FM switched off, so an explicit fm= must be above it.
    if (s.fm_ratio <= 0.0) Fail(line, "the FM ratio must be above 0");
  }
  if (auto decay = attributes.Take("fmdecay")) s.fm_decay = ParseNumber(line, *decay);
  if (auto vibrato = attributes.Take("vibrato")) {
    const auto n = NumberList(line, *vibrato, 2, 3, "vibrato=rate,depth[,delay]");
    s.vibrato_rate = n[0];
    s.vibrato_depth = n[1];
    // The third number is optional, so its presence is checked before it is read.
    s.vibrato_delay = n.size() == 3 ? n[2] : 0.0;
  }
  const std::pair<const char*, Filter::Kind> kinds[] = {
      {"lp", Filter::Kind::LowPass}, {"hp", Filter::Kind::HighPass}, {"bp", Filter::Kind::BandPass}};
  for (const auto& [key, kind] : kinds) {
    if (auto cutoff = attributes.Take(key)) {
      // An earlier key has already set the filter, so a second one on the same line is an error.
      if (s.filter) Fail(line, "give one of lp=, hp= and bp=");
      s.filter = kind;
      std::tie(s.cutoff_from, s.cutoff_to) = ParseSweep(line, *cutoff);
      // RenderVoice divides one cutoff by the other and raises the ratio to a power, which needs
      // both to be positive.
      if (s.cutoff_from <= 0.0 || s.cutoff_to <= 0.0) Fail(line, "cutoffs must be above 0 Hz");
    }
  }
  if (auto fenv = attributes.Take("fenv")) {
    // Relies on the loop above having run, whatever the order of attributes on the line.
    if (!s.filter) Fail(line, "fenv= needs a filter (lp=, hp= or bp=)");
    const auto n = NumberList(line, *fenv, 2, 2, "fenv=amount,decay");
    s.cutoff_env = n[0];
    s.cutoff_decay = n[1];
  }
  if (auto res = attributes.Take("res")) s.resonance = ParseNumber(line, *res);
  return s;
}

}  // namespace assetgen
