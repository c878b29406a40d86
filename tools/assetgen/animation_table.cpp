/*
 * Groups the lines of an animation source into tables, then checks each table and writes it as
 * JSON. Grouping covers the whole source first, so a misplaced line fails before any table is
 * written. WriteTable handles the preamble and then the states in order, while the helpers add to
 * JSON values it passes by reference: the parameters, the transitions and the common frame size.
 * Targets of transitions are checked after the last state, so a state may lead to one further
 * down. Code after a Fail call relies on it not returning.
 */
#include "assetgen/animation_table.h"

#include <algorithm>
#include <cmath>

#include "assetgen/attributes.h"
#include "assetgen/values.h"

namespace assetgen {

namespace {

// One state's header with its event and go lines in source order, kept unparsed until StateJson
// reads them.
struct StateLines {
  SourceLine header;
  std::vector<SourceLine> body;
};

struct TableLines {
  SourceLine header;
  std::vector<SourceLine> preamble;  // param lines and changes from any state, before the first state
  std::vector<StateLines> states;
};

// "Run_{0..3},Run_1" gives Run_0 Run_1 Run_2 Run_3 Run_1.
std::vector<std::string> ExpandFrames(const SourceLine& line, const std::string& text) {
  std::vector<std::string> frames;
  for (const std::string& item : Split(text, ',')) {
    // The first brace pair of an item is the one expanded; text before and after it is repeated in
    // each frame name.
    const std::size_t open = item.find('{');
    if (open == std::string::npos) {
      if (item.empty()) Fail(line, "empty frame name in '" + text + "'");
      frames.push_back(item);
      continue;
    }
    const std::size_t dots = item.find("..", open);
    const std::size_t close = item.find('}', open);
    // The last test catches dots that come after the brace, as in "a{1}..2", where the lengths
    // computed below would be wrong.
    if (dots == std::string::npos || close == std::string::npos || dots > close) {
      Fail(line, "write a frame range as name_{0..3}");
    }
    // For "Run_{0..3}" the brace is at 4, the dots at 6 and the closing brace at 9, so the two
    // numbers are cut out as "0" and "3".
    const int from = ParseInt(line, item.substr(open + 1, dots - open - 1));
    const int to = ParseInt(line, item.substr(dots + 2, close - dots - 2));
    // Both ends are included, so a difference of 63 already means 64 frames.
    if (to < from || to - from > 63) Fail(line, "frame range must run upward, at most 64 frames");
    for (int i = from; i <= to; ++i) {
      frames.push_back(item.substr(0, open) + std::to_string(i) + item.substr(close + 1));
    }
  }
  return frames;
}

nlohmann::json FrameJson(const SourceLine& line, const std::string& sprite, const Output& output,
                         nlohmann::json& size) {
  nlohmann::json frame{{"sprite", sprite}};
  int width = 0, height = 0;
  // A picture recorded in the output brings its size and anchors. One found just as a PNG on disk
  // leaves width at 0, so it gets no anchors and skips the size check.
  if (const auto* info = output.FindPicture(sprite)) {
    width = info->width;
    height = info->height;
    for (const auto& [name, anchor] : info->anchors) {
      // Keeps two decimals, so 3.14159 is written as 3.14.
      const auto round = [](double value) { return std::round(value * 100.0) / 100.0; };
      frame["anchors"][name] = {round(anchor.x), round(anchor.y), round(anchor.rot)};
    }
  } else if (!std::filesystem::exists(output.PathOf(sprite, ".png"))) {
    Fail(line, "frame '" + sprite + "' is not a picture made before this table");
  }
  if (width > 0) {
    // The size is null until the first frame with a known size sets it. It is shared by all states
    // of the table, so later frames must match it even in another state.
    if (size.is_null()) size = {width, height};
    if (size != nlohmann::json{width, height}) Fail(line, "frame '" + sprite + "' differs in size from the first frame");
  }
  return frame;
}

// "is_run,!is_sit" gives is_run = true and is_sit = false.
nlohmann::json Conditions(const SourceLine& line, const std::string& text, nlohmann::json& parameters) {
  nlohmann::json conditions = nlohmann::json::array();
  for (const std::string& part : Split(text, ',')) {
    const bool negated = !part.empty() && part[0] == '!';
    const std::string name = negated ? part.substr(1) : part;
    if (name.empty()) Fail(line, "write conditions as is_run,!is_sit");
    // A parameter used without a param line is declared here as false; one already present keeps
    // its value.
    if (!parameters.contains(name)) parameters[name] = false;
    conditions.push_back({{"parameter", name}, {"value", !negated}});
  }
  return conditions;
}

// Builds a change that depends on parameters, hence when_finished is false; the next= attribute of
// a state makes the other kind. The name in 'to' is not checked here but in WriteTable.
nlohmann::json Transition(const SourceLine& line, const std::string& from, nlohmann::json& parameters) {
  // Starting at 1 skips the word "go" itself, so the one positional word left is the target state.
  Attributes go(line, 1);
  const auto when = go.Take("when");
  if (go.Positional().size() != 1 || !when) Fail(line, "write: go <state> when=<parameter>[,!<parameter>...]");
  go.RejectUnused();
  return {{"from", from}, {"to", go.Positional()[0]}, {"when_finished", false},
          {"conditions", Conditions(line, *when, parameters)}};
}

// Returns the state's own object, and also appends its changes to the table-wide transitions, adds
// parameters its conditions mention and may set the common frame size.
nlohmann::json StateJson(const StateLines& state, const Output& output, nlohmann::json& size,
                         nlohmann::json& transitions, nlohmann::json& parameters) {
  Attributes attributes(state.header, 1);
  const auto& words = attributes.Positional();
  // A second word can only be "loop", which is why the count of words alone decides looping below.
  if (words.empty() || words.size() > 2 || (words.size() == 2 && words[1] != "loop")) {
    Fail(state.header, "write: state <name> frames=... time=<seconds> [loop] [next=<state>]");
  }
  const auto frames_text = attributes.Take("frames");
  if (!frames_text) Fail(state.header, "a state needs frames=");
  const double frame_time = ParseNumber(state.header, attributes.TakeOr("time", "0.1"));
  if (frame_time <= 0.0) Fail(state.header, "time must be above 0");
  const auto next = attributes.Take("next");
  attributes.RejectUnused();

  const std::string& name = words[0];
  nlohmann::json json{{"name", name}, {"frame_duration", frame_time}, {"loop", words.size() == 2}};
  json["frames"] = nlohmann::json::array();
  for (const std::string& sprite : ExpandFrames(state.header, *frames_text)) {
    json["frames"].push_back(FrameJson(state.header, sprite, output, size));
  }
  // Four frames of 0.1 seconds make a length of 0.4, the latest time an event may have.
  const double length = frame_time * static_cast<double>(json["frames"].size());
  json["events"] = nlohmann::json::array();
  for (const SourceLine& line : state.body) {
    if (line.tokens[0] == "event") {
      if (line.tokens.size() < 3 || line.tokens.size() > 4) Fail(line, "write: event <seconds> <name> [whole number]");
      const double time = ParseNumber(line, line.tokens[1]);
      // The small slack absorbs floating-point rounding, so an event placed exactly at the end of
      // the last frame is accepted.
      if (time < 0.0 || time > length + 1e-9) Fail(line, "event time lies outside the state's frames");
      nlohmann::json event{{"time", time}, {"function", line.tokens[2]}};
      if (line.tokens.size() == 4) event["argument"] = ParseInt(line, line.tokens[3]);
      json["events"].push_back(event);
    } else if (line.tokens[0] == "go") {
      transitions.push_back(Transition(line, name, parameters));
    } else {
      Fail(line, "unknown word '" + line.tokens[0] + "' in a state (expected event or go)");
    }
  }
  // Added after the state's go lines, so in the list this unconditional change follows the
  // conditional ones of the same state.
  if (next) {
    transitions.push_back({{"from", name}, {"to", *next}, {"when_finished", true},
                           {"conditions", nlohmann::json::array()}});
  }
  return json;
}

void WriteTable(const TableLines& table, Output& output) {
  Attributes attributes(table.header, 1);
  if (attributes.Positional().size() != 1) Fail(table.header, "write: anim <resource path> [default=<state>]");
  const auto default_state = attributes.Take("default");
  attributes.RejectUnused();
  // The default state and the first frame are read from index 0 further down, so an empty table
  // must stop here.
  if (table.states.empty()) Fail(table.header, "an animation table needs at least one state");

  // Stays null, and is written as null, when no frame of the table has a recorded size.
  nlohmann::json size;
  nlohmann::json parameters = nlohmann::json::object();
  nlohmann::json transitions = nlohmann::json::array();
  for (const SourceLine& line : table.preamble) {
    if (line.tokens[0] == "param") {
      if (line.tokens.size() != 3 || (line.tokens[2] != "true" && line.tokens[2] != "false")) {
        Fail(line, "write: param <name> true|false");
      }
      // Assigns even if an earlier go line has already declared the name as false, so the order of
      // param and go lines in the preamble does not matter.
      parameters[line.tokens[1]] = line.tokens[2] == "true";
    } else {
      // The preamble holds just param and go lines, so this is a go. Its source is "*", and it
      // lands in the list ahead of the changes of the states.
      transitions.push_back(Transition(line, "*", parameters));
    }
  }
  nlohmann::json states = nlohmann::json::array();
  std::vector<std::string> names;
  for (const StateLines& state : table.states) {
    states.push_back(StateJson(state, output, size, transitions, parameters));
    const std::string name = states.back()["name"];
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      Fail(state.header, "state '" + name + "' is given twice");
    }
    names.push_back(name);
  }
  const auto known = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // Transitions carry no source line of their own, so a bad target is reported at the table's
  // header.
  for (const auto& transition : transitions) {
    if (!known(transition["to"])) {
      Fail(table.header, "a change leads to state '" + transition["to"].get<std::string>() + "', not in this table");
    }
  }
  // Without default= the first state in source order is used.
  const std::string first = default_state.value_or(names[0]);
  if (!known(first)) Fail(table.header, "default state '" + first + "' is not in this table");

  nlohmann::json json{{"default_state", first}, {"parameters", parameters}, {"states", states},
                      {"transitions", transitions}, {"size", size}};
  // Scale and pivot come from the first frame of the first listed state, even if default= names
  // another one. If that picture is not recorded in the output, both are left out.
  const std::string first_frame = states[0]["frames"][0]["sprite"];
  if (const auto* info = output.FindPicture(first_frame)) {
    if (info->side.pixels_per_unit) json["pixels_per_unit"] = *info->side.pixels_per_unit;
    if (info->side.pivot) {
      // The pivot becomes a fraction of the picture with y flipped: at a height of 48, a pivot y
      // of 48 gives 0.0 and a y of 0 gives 1.0.
      json["pivot"] = {info->side.pivot->first / info->width, 1.0 - info->side.pivot->second / info->height};
    }
  }
  output.SaveJson(attributes.Positional()[0], ".anim.json", json);
}

}  // namespace

void GenerateAnimationTables(const std::filesystem::path& source, SourceReader& reader, Output& output) {
  std::vector<TableLines> tables;
  for (const SourceLine& line : reader.Read(source)) {
    const std::string& word = line.tokens[0];
    if (word == "anim") {
      tables.push_back({line, {}, {}});
    } else if (word == "state") {
      if (tables.empty()) Fail(line, "a state belongs after an 'anim' line");
      tables.back().states.push_back({line, {}});
    } else if (word == "param" || (word == "go" && !tables.empty() && tables.back().states.empty())) {
      if (tables.empty()) Fail(line, "'" + word + "' belongs after an 'anim' line");
      // Can fail for param alone, since a go line enters this branch only while the table has no
      // states.
      if (!tables.back().states.empty()) Fail(line, "parameters are declared before the first state");
      tables.back().preamble.push_back(line);
    } else if (word == "event" || word == "go") {
      if (tables.empty() || tables.back().states.empty()) Fail(line, "'" + word + "' belongs after a 'state' line");
      tables.back().states.back().body.push_back(line);
    } else {
      Fail(line, "unknown word '" + word + "' (expected anim, param, state, event or go)");
    }
  }
  for (const TableLines& table : tables) WriteTable(table, output);
}

}  // namespace assetgen
