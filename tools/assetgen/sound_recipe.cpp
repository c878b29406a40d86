/*
 * Turns each `sound` block into one mono wave file. Every body line becomes a Part with one voice
 * setting and its timed notes; the parts are rendered into a shared buffer, followed by echo,
 * offset removal, end fade and peak normalization. The buffer's length is settled before
 * rendering, from the notes and echo or from `length=`.
 */
#include "assetgen/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "assetgen/attributes.h"
#include "assetgen/block_reader.h"
#include "assetgen/mastering.h"
#include "assetgen/note_names.h"
#include "assetgen/values.h"
#include "assetgen/voice_attributes.h"

namespace assetgen {

namespace {

struct Part {
  VoiceSettings settings;
  std::vector<NoteOn> notes;
};

// Tries a note name first, so `A4` and `440` both work; a plain number never matches because names
// start with a letter.
double Frequency(const SourceLine& line, const std::string& text) {
  if (const auto note = ParseNoteName(text)) return NoteFrequency(*note);
  const double hz = ParseNumber(line, text);
  if (hz <= 0.0) Fail(line, "a frequency must be above 0 Hz");
  return hz;
}

Part ReadPart(const SourceLine& line, std::uint32_t seed) {
  Attributes attributes(line, 1);
  if (!attributes.Positional().empty()) Fail(line, "a voice takes only key=value words");
  const std::string kind = line.tokens[0];
  Part part;
  part.settings = ReadVoiceSettings(attributes);
  // Set after the voice settings are read, so a noise line is noise whatever wave they hold.
  if (kind == "noise") part.settings.wave = Wave::Noise;
  const double start = ParseNumber(line, attributes.TakeOr("start", "0"));
  const double velocity = 1.0;
  if (kind == "notes") {
    const auto names = attributes.Take("notes");
    if (!names) Fail(line, "a notes voice needs notes=C5,E5,...");
    const double step = ParseNumber(line, attributes.TakeOr("step", "0.1"));
    const double gate = ParseNumber(line, attributes.TakeOr("gate", "0.8"));
    if (step <= 0.0 || gate <= 0.0) Fail(line, "step and gate must be above 0");
    double at = start;
    for (const std::string& name : Split(*names, ',')) {
      // `r` is a rest: it moves time on without adding a note. With the default step 0.1 and gate
      // 0.8, `C5,r,E5` starts notes at 0 and 0.2 s, each held for 0.08 s.
      if (name != "r") {
        const double hz = Frequency(line, name);
        part.notes.push_back({at, step * gate, hz, hz, true, velocity, seed++});
      }
      at += step;
    }
  } else if (kind == "tone" || kind == "noise") {
    const double held = ParseNumber(line, attributes.TakeOr("dur", "0.1"));
    if (held <= 0.0) Fail(line, "dur must be above 0");
    // `880>220` slides from 880 to 220 Hz; a single value gives both ends the same frequency, so
    // the pitch stays put.
    const auto sweep = Split(attributes.TakeOr("freq", kind == "noise" ? "5000" : "440"), '>');
    if (sweep.size() > 2) Fail(line, "write a frequency sweep as from>to");
    const double from = Frequency(line, sweep[0]);
    const double to = sweep.size() == 2 ? Frequency(line, sweep[1]) : from;
    const std::string curve = attributes.TakeOr("curve", "exp");
    if (curve != "exp" && curve != "lin") Fail(line, "curve is exp or lin");
    part.notes.push_back({start, held, from, to, curve == "exp", velocity, seed});
  } else {
    Fail(line, "unknown voice '" + kind + "' (expected tone, noise or notes)");
  }
  // Runs after the branches because each kind takes its own words: `step=` on a tone is left over
  // and rejected.
  attributes.RejectUnused();
  return part;
}

// Works forward in place, so each sample it reads back already holds earlier repeats. A feedback
// of 0.5 therefore gives echoes at 0.5, 0.25, 0.125 and so on.
void AddEcho(std::vector<float>& samples, double delay, double feedback) {
  const auto offset = static_cast<std::size_t>(std::lround(delay * kSampleRate));
  // A delay that rounds to no samples would add each sample to itself.
  if (offset == 0) return;
  for (std::size_t i = offset; i < samples.size(); ++i) {
    samples[i] = static_cast<float>(static_cast<double>(samples[i]) + feedback * static_cast<double>(samples[i - offset]));
  }
}

}  // namespace

std::vector<float> RenderSound(const SourceLine& header, const std::vector<SourceLine>& body) {
  Attributes attributes(header, 1);
  std::vector<Part> parts;
  std::uint32_t seed = 1;
  for (const SourceLine& line : body) {
    parts.push_back(ReadPart(line, seed));
    // Fixed seeds keep the input to each voice the same from run to run. Steps of 101 leave room
    // for the notes of one line, which count up from its seed.
    seed += 101;
  }
  if (parts.empty()) Fail(header, "a sound needs at least one voice");
  // The natural length is the end of the last note to finish, not the sum of all notes.
  double natural = 0.0;
  for (const Part& part : parts) {
    for (const NoteOn& note : part.notes) {
      natural = std::max(natural, note.start + VoiceLength(part.settings, note));
    }
  }
  const auto echo = attributes.Take("echo");
  double echo_delay = 0.0;
  double echo_feedback = 0.0;
  if (echo) {
    const auto values = Split(*echo, ',');
    if (values.size() != 2) Fail(header, "write echo=delay,feedback");
    // The repeats extend the sound by whole delays: `echo=0.25,0.5` needs 6 of them to fall below
    // 3 %, which adds 1.5 s.
    echo_delay = ParseNumber(header, values[0]);
    echo_feedback = ParseNumber(header, values[1]);
    if (echo_delay <= 0.0 || echo_feedback <= 0.0 || echo_feedback >= 0.9) {
      Fail(header, "echo needs a delay above 0 and a feedback in (0, 0.9)");
    }
    // Let the repeats ring until they have fallen below 3 %.
    natural += echo_delay * std::ceil(std::log(0.03) / std::log(echo_feedback));
  }
  // An explicit length replaces the natural one, echo tail included, and may cut the sound short
  // or add silence.
  const double length = attributes.Has("length") ? ParseNumber(header, *attributes.Take("length")) : natural;
  if (length <= 0.0 || length > 30.0) Fail(header, "length must be above 0 and at most 30 seconds");
  const double peak_db = ParseNumber(header, attributes.TakeOr("peak", "-1"));
  attributes.RejectUnused();

  std::vector<float> samples(static_cast<std::size_t>(std::ceil(length * kSampleRate)), 0.0f);
  for (const Part& part : parts) {
    for (const NoteOn& note : part.notes) RenderVoice(part.settings, note, samples);
  }
  if (echo) AddEcho(samples, echo_delay, echo_feedback);
  // The order matters from here: removing the offset can change the last samples, so the fade
  // follows it, and the peak is measured last, on the finished sound.
  RemoveOffset(samples, 1);
  // A short fade at the very end so a cut-off tail never clicks.
  const std::size_t fade = std::min<std::size_t>(samples.size(), kSampleRate / 200);
  // Counts back from the end over at most 1/200 s (5 ms); the last sample is multiplied by 0, and
  // the gain rises toward 1 going back.
  for (std::size_t i = 0; i < fade; ++i) {
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  NormalizePeak(samples, peak_db);
  return samples;
}

void GenerateSounds(const std::filesystem::path& source, SourceReader& reader, Output& output) {
  const auto lines = reader.Read(source);
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const SourceLine header = lines[at];
    if (header.tokens[0] != "sound" || header.tokens.size() < 2) {
      Fail(header, "write: sound <resource path> [length=] [peak=] [echo=]");
    }
    // Moves `at` over the body, so the loop continues with the next sound; `header` is a copy
    // taken before that.
    const auto body = ReadBlock(lines, at, {});
    // Used only to find the resource path; RenderSound parses the header again and rejects unknown
    // words itself.
    Attributes probe(header, 1);
    if (probe.Positional().size() != 1) Fail(header, "write: sound <resource path> ...");
    const std::vector<float> samples = RenderSound(header, body);
    // Levels are taken after normalization, so the peak shown is close to `peak=`, or -1 dBFS by
    // default, unless the sound is silent.
    if (std::ostream* report = output.Report()) {
      *report << probe.Positional()[0] << ": " << static_cast<double>(samples.size()) / kSampleRate << " s, peak "
              << 20.0 * std::log10(PeakLevel(samples)) << " dBFS, RMS " << 20.0 * std::log10(RmsLevel(samples))
              << " dBFS\n";
    }
    output.SaveWave(probe.Positional()[0], samples, 1, kSampleRate);
  }
}

}  // namespace assetgen
