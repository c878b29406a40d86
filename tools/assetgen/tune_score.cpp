/*
 * Parses the lines of a tune into a TuneScore, a flat list of events with absolute steps.
 * ParseTune walks the lines once and dispatches on the first word, so the order in the file
 * matters: the tune line comes first, instruments before the patterns that name them, and patterns
 * before the song. Patterns live only during parsing; PlaceWord copies their notes into
 * score.events as the song calls for them. Instruments are referred to by index, which stays valid
 * because they are only ever appended. A fault ends the parse with a SourceError.
 */
#include "assetgen/tune_score.h"

#include <map>

#include "assetgen/attributes.h"
#include "assetgen/block_reader.h"
#include "assetgen/note_names.h"
#include "assetgen/values.h"
#include "assetgen/voice_attributes.h"

namespace assetgen {

namespace {

struct PatternNote {
  int step = 0;
  int length = 1;
  std::vector<int> keys;  // MIDI notes, or instrument indexes for a drum pattern
  double velocity = 0.8;
};

// A pattern as written, with steps counted from its own start. The total in steps includes rests,
// so a pattern that ends in silence still takes its full time in the song. For a drum pattern
// instrument is left at 0 and not used.
struct Pattern {
  SourceLine header;
  bool drums = false;
  std::size_t instrument = 0;
  int steps = 0;
  std::vector<PatternNote> notes;
};

// Returns the index into score.instruments; it sees only instruments declared above the line being
// parsed.
std::size_t FindInstrument(const SourceLine& line, const TuneScore& score, const std::string& name) {
  for (std::size_t i = 0; i < score.instruments.size(); ++i) {
    if (score.instruments[i].name == name) return i;
  }
  Fail(line, "unknown instrument '" + name + "'");
}

void ReadInstrument(const SourceLine& line, TuneScore& score) {
  Attributes attributes(line, 1);
  if (attributes.Positional().size() != 1) Fail(line, "write: " + line.tokens[0] + " <name> ...");
  Instrument instrument;
  instrument.name = attributes.Positional()[0];
  for (const Instrument& known : score.instruments) {
    if (known.name == instrument.name) Fail(line, "instrument '" + instrument.name + "' is given twice");
  }
  if (line.tokens[0] == "drum") {
    // The kind falls back to the instrument's name, so a drum named after its kind needs no kind
    // attribute.
    instrument.drum = ParseDrumKind(line, attributes.TakeOr("kind", instrument.name));
    instrument.tuning.pitch = ParseNumber(line, attributes.TakeOr("pitch", "1"));
    instrument.tuning.decay = ParseNumber(line, attributes.TakeOr("decay", "1"));
    // Of the voice settings a drum sets only the volume, which RenderTrack multiplies by the
    // event's velocity.
    instrument.voice.volume = ParseNumber(line, attributes.TakeOr("vol", "1"));
  } else {
    instrument.voice = ReadVoiceSettings(attributes);
    instrument.octave = ParseInt(line, attributes.TakeOr("octave", "0"));
    instrument.gate = ParseNumber(line, attributes.TakeOr("gate", "0.9"));
  }
  instrument.pan = ParseNumber(line, attributes.TakeOr("pan", "0"));
  instrument.send = ParseNumber(line, attributes.TakeOr("send", "0"));
  if (auto echo = attributes.Take("echo")) {
    const auto parts = Split(*echo, ',');
    if (parts.size() != 3) Fail(line, "write echo=steps,feedback,mix");
    instrument.echo_steps = ParseNumber(line, parts[0]);
    instrument.echo_feedback = ParseNumber(line, parts[1]);
    instrument.echo_mix = ParseNumber(line, parts[2]);
    // Each repeat in AddEcho is the one before times this feedback; at 1 or more the echo would
    // never die away.
    if (instrument.echo_feedback < 0.0 || instrument.echo_feedback >= 0.95) Fail(line, "echo feedback must be 0..0.95");
  }
  attributes.RejectUnused();
  if (instrument.pan < -1.0 || instrument.pan > 1.0) Fail(line, "pan must be -1..1");
  score.instruments.push_back(instrument);
}

// A step word: a note, chord (C4+E4+G4) or drum set (k+h), with ' for soft or ! for accent.
PatternNote ReadStep(const SourceLine& line, const std::string& word, const Pattern& pattern,
                     const TuneScore& score) {
  // The mark ends the word and covers every part of it: C4+E4! plays both notes at velocity 1.0,
  // while an unmarked word keeps 0.8. The step is left for ReadPattern to fill in.
  PatternNote note;
  std::string body = word;
  if (body.back() == '!') {
    note.velocity = 1.0;
    body.pop_back();
  } else if (body.back() == '\'') {
    note.velocity = 0.55;
    body.pop_back();
  }
  for (const std::string& part : Split(body, '+')) {
    if (pattern.drums) {
      const std::size_t index = FindInstrument(line, score, part);
      if (!score.instruments[index].drum) Fail(line, "'" + part + "' is not a drum");
      // A drum is stored as its instrument index, which lets one pattern play the whole kit.
      note.keys.push_back(static_cast<int>(index));
    } else {
      const auto key = ParseNoteName(part);
      if (!key) Fail(line, "'" + part + "' is not a note (write C4, F#3, Bb5, - to hold, . to rest)");
      note.keys.push_back(*key);
    }
  }
  return note;
}

// Reads the header at lines[at] and then the block below it. The position is shared with
// ParseTune's loop, which adds one after each word, so it must end up on the block's last line or
// body lines would be taken for top-level words.
Pattern ReadPattern(const std::vector<SourceLine>& lines, std::size_t& at, const TuneScore& score) {
  Pattern pattern;
  pattern.header = lines[at];
  if (pattern.header.tokens.size() != 3) Fail(pattern.header, "write: pattern <name> <instrument or drums>");
  const std::string& owner = pattern.header.tokens[2];
  pattern.drums = owner == "drums";
  if (!pattern.drums) {
    pattern.instrument = FindInstrument(pattern.header, score, owner);
    if (score.instruments[pattern.instrument].drum) Fail(pattern.header, "a drum plays in a 'drums' pattern");
  }
  for (const SourceLine& line : ReadBlock(lines, at, {})) {
    for (const std::string& word : line.tokens) {
      // Bar lines only help the eye and take no step.
      if (word == "|") continue;
      if (word == "-") {
        // A hold is valid only if the last note ends right at the current step. "C4 - -" gives one
        // note of length 3; in "C4 . -" the note ends at step 1 while the count is 2, so it fails.
        // A pattern cannot open with a hold either.
        if (pattern.notes.empty() || pattern.notes.back().step + pattern.notes.back().length != pattern.steps) {
          Fail(line, "'-' holds a note, but no note sounds before it");
        }
        if (pattern.drums) Fail(line, "drums are not held; write '.'");
        ++pattern.notes.back().length;
      } else if (word != ".") {
        PatternNote note = ReadStep(line, word, pattern, score);
        note.step = pattern.steps;
        pattern.notes.push_back(note);
      }
      // Notes, holds and rests each take one step.
      ++pattern.steps;
    }
  }
  if (pattern.steps == 0) Fail(pattern.header, "pattern has no steps");
  return pattern;
}

// "name", "name*3", "name^-2", "name^5*2", "name@flute" (played by another instrument), or "rest:16".
void PlaceWord(const SourceLine& line, const std::string& word, const std::map<std::string, Pattern>& patterns,
               int& step, TuneScore& score) {
  // Tested before the marks are split off, so a word starting with "rest:" is never looked up as a
  // pattern.
  if (word.rfind("rest:", 0) == 0) {
    const int steps = ParseInt(line, word.substr(5));
    if (steps < 1) Fail(line, "a rest lasts at least one step");
    step += steps;
    return;
  }
  // The name, then marks in any order: ^transpose, @instrument, *repeat.
  const std::size_t first_mark = word.find_first_of("^@*");
  const std::string name = word.substr(0, first_mark);
  int repeat = 1;
  int transpose = 0;
  std::optional<std::size_t> player;
  // Each mark's value runs up to the next mark or the end of the word. For bass^-2*3 the marks sit
  // at 4 and 7, giving transpose -2 and repeat 3. If a mark is given twice, the last one wins.
  for (std::size_t at = first_mark; at != std::string::npos;) {
    const std::size_t next = word.find_first_of("^@*", at + 1);
    const std::string value = word.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    switch (word[at]) {
      case '^':
        transpose = ParseInt(line, value);
        break;
      case '*':
        repeat = ParseInt(line, value);
        break;
      default:
        player = FindInstrument(line, score, value);
        if (score.instruments[*player].drum) Fail(line, "a drum plays in a 'drums' pattern");
        break;
    }
    at = next;
  }
  if (repeat < 1 || repeat > 64) Fail(line, "repeat a pattern 1..64 times");
  const auto found = patterns.find(name);
  if (found == patterns.end()) Fail(line, "unknown pattern '" + name + "'");
  const Pattern& pattern = found->second;
  // Keys in a drum pattern are instrument indexes, so transposing them would pick other
  // instruments.
  if (pattern.drums && (transpose != 0 || player)) Fail(line, "drum patterns are not transposed or handed on");
  const std::size_t instrument = player.value_or(pattern.instrument);
  // Each key of a chord becomes its own event. Starting at step 16, two repeats of an 8-step
  // pattern with a note at step 4 give events at 20 and 28 and leave step at 32 for the next word.
  for (int r = 0; r < repeat; ++r) {
    for (const PatternNote& note : pattern.notes) {
      for (const int key : note.keys) {
        ScoreEvent event;
        event.step = step + note.step;
        event.length = note.length;
        event.velocity = note.velocity;
        if (pattern.drums) {
          event.instrument = static_cast<std::size_t>(key);
        } else {
          event.instrument = instrument;
          // The octave is that of the instrument that plays, which with @ is not the pattern's
          // own: key 60, transpose -2 and octave 1 give 70.
          event.key = key + transpose + 12 * score.instruments[instrument].octave;
        }
        score.events.push_back(event);
      }
    }
    step += pattern.steps;
  }
}

// Every track counts its own steps from 0, so tracks sound together, and a later line with the
// same label carries on where that track stopped.
void ReadSong(const std::vector<SourceLine>& lines, std::size_t& at, const std::map<std::string, Pattern>& patterns,
              TuneScore& score) {
  // Copied before ReadBlock can move the position, so an empty song is reported at its opening
  // line.
  const SourceLine opening = lines[at];
  std::map<std::string, int> track_steps;
  std::vector<std::pair<std::string, SourceLine>> order;
  for (const SourceLine& line : ReadBlock(lines, at, {})) {
    const std::string& label = line.tokens[0];
    if (label.size() < 2 || label.back() != ':') Fail(line, "write: <track>: pattern pattern*2 ...");
    const std::string track = label.substr(0, label.size() - 1);
    // This must come before the lookup below, which creates the entry. The separate list keeps the
    // tracks in file order, which the map would sort by name, along with each one's first line for
    // messages.
    if (track_steps.count(track) == 0) order.emplace_back(track, line);
    int& step = track_steps[track];
    for (std::size_t i = 1; i < line.tokens.size(); ++i) PlaceWord(line, line.tokens[i], patterns, step, score);
  }
  if (order.empty()) Fail(opening, "the song has no tracks");
  // The first track sets the length of the loop, and the others are measured against it.
  score.total_steps = track_steps[order[0].first];
  for (const auto& [track, line] : order) {
    if (track_steps[track] != score.total_steps) {
      Fail(line, "track '" + track + "' lasts " + std::to_string(track_steps[track]) + " steps, track '" +
                     order[0].first + "' " + std::to_string(score.total_steps) + "; a loop needs them equal");
    }
  }
}

void ReadHeader(const SourceLine& line, TuneScore& score) {
  Attributes attributes(line, 1);
  if (attributes.Positional().size() != 1) Fail(line, "write: tune <resource path> tempo=<bpm> ...");
  score.header = line;
  score.resource = attributes.Positional()[0];
  score.tempo = ParseNumber(line, attributes.TakeOr("tempo", "120"));
  score.steps_per_beat = ParseInt(line, attributes.TakeOr("steps", "4"));
  score.swing = ParseNumber(line, attributes.TakeOr("swing", "0"));
  score.loudness_db = ParseNumber(line, attributes.TakeOr("loudness", "-16"));
  score.ceiling_db = ParseNumber(line, attributes.TakeOr("ceiling", "-1"));
  score.reverb_mix = ParseNumber(line, attributes.TakeOr("reverb", "0"));
  score.room = ParseNumber(line, attributes.TakeOr("room", "0.5"));
  attributes.RejectUnused();
  // These bounds also keep StepSeconds from dividing by zero; the defaults, 120 and 4, give steps
  // of 0.125 s.
  if (score.tempo < 20.0 || score.tempo > 400.0) Fail(line, "tempo must be 20..400");
  if (score.steps_per_beat < 1 || score.steps_per_beat > 16) Fail(line, "steps must be 1..16");
  // Below half a step, a late step still starts well before the next even one.
  if (score.swing < 0.0 || score.swing >= 0.5) Fail(line, "swing must be 0..0.5");
}

}  // namespace

TuneScore ParseTune(const std::vector<SourceLine>& lines) {
  TuneScore score;
  std::map<std::string, Pattern> patterns;
  bool has_song = false;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const SourceLine& line = lines[at];
    const std::string& word = line.tokens[0];
    // An empty resource stands for "no tune line yet", here and in the checks below.
    if (word != "tune" && score.resource.empty()) Fail(line, "a tune file starts with 'tune <resource path>'");
    if (word == "tune") {
      if (!score.resource.empty()) Fail(line, "one tune per file");
      ReadHeader(line, score);
    } else if (word == "instrument" || word == "drum") {
      ReadInstrument(line, score);
    } else if (word == "pattern") {
      // A missing name passes through as empty text; ReadPattern then rejects the header for its
      // token count.
      const std::string name = line.tokens.size() > 1 ? line.tokens[1] : "";
      if (patterns.count(name) != 0) Fail(line, "pattern '" + name + "' is given twice");
      patterns[name] = ReadPattern(lines, at, score);
    } else if (word == "song") {
      if (has_song) Fail(line, "one song per tune");
      ReadSong(lines, at, patterns, score);
      has_song = true;
    } else {
      Fail(line, "unknown word '" + word + "' (expected tune, instrument, drum, pattern or song)");
    }
  }
  if (score.resource.empty()) throw SourceError("empty tune file");
  if (!has_song) Fail(score.header, "the tune has no song");
  return score;
}

TuneScore ReadTune(const std::filesystem::path& source, SourceReader& reader) {
  const auto lines = reader.Read(source);
  // Checked here as well because ParseTune does not know the path and could not name the file.
  if (lines.empty()) throw SourceError(source.string() + ": empty tune file");
  return ParseTune(lines);
}

}  // namespace assetgen
