/*
 * Turns the JSON text of an animation table into an AnimatorController and keeps the result per
 * file path. Find looks in the cache, reads the file on a miss and hands the text to Parse, which
 * runs Build over the parsed JSON. The small readers check the type of each value they use and
 * throw TableError with the place of the mistake; Parse turns that into its error text and a null
 * result. Build reads states before transitions, because both ends of a transition are checked
 * against the states already listed.
 */
#include "platform/render/animation_tables.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/render/graphics.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The limit is inclusive: 256 frames load, while 257 reject the whole table instead of being cut
// short.
constexpr int kMaxFramesPerState = 256;

struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A function-local static, built on first use. A null entry is a remembered failure, so a present
// key doesn't mean a usable table.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Points into `object`, so the result lasts only as long as that JSON value. A key holding null
// still counts as present; the OrDefault-style readers below therefore reject an explicit null
// instead of using their fallback.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string TextOf(const Json& object, const char* key, const std::string& where) {
  const Json* value = Member(object, key);
  if (value == nullptr || !value->is_string()) throw TableError(where + ": \"" + key + "\" must be text");
  return value->get<std::string>();
}

float NumberOr(const Json& object, const char* key, float fallback, const std::string& where) {
  const Json* value = Member(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_number()) throw TableError(where + ": \"" + key + "\" must be a number");
  return value->get<float>();
}

bool BoolOr(const Json& object, const char* key, bool fallback, const std::string& where) {
  const Json* value = Member(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) throw TableError(where + ": \"" + key + "\" must be true or false");
  return value->get<bool>();
}

// Yields nothing unless the value is exactly four numbers, leaving the caller to word the error
// because no location is known here.
std::optional<std::array<float, 4>> NumberList4(const Json& value) {
  if (!value.is_array() || value.size() != 4) return std::nullopt;
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!value[i].is_number()) return std::nullopt;
    out[i] = value[i].get<float>();
  }
  return out;
}

// The presence of "sheet" decides the form: it then needs a valid "rect", and any "sprite" is not
// looked at. Without "sheet", "sprite" is required and the region stays empty, which later selects
// the whole picture.
AnimationFrame ReadFrame(const Json& item, const std::string& where) {
  if (!item.is_object()) throw TableError(where + ": a frame is {\"sprite\"} or {\"sheet\", \"rect\"}");
  AnimationFrame frame;
  if (Member(item, "sheet") != nullptr) {
    frame.sprite = TextOf(item, "sheet", where);
    const Json* rect = Member(item, "rect");
    const auto numbers = rect != nullptr ? NumberList4(*rect) : std::nullopt;
    if (!numbers) throw TableError(where + ": \"rect\" is [x, y, w, h]");
    frame.region = RectF{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
  } else {
    frame.sprite = TextOf(item, "sprite", where);
  }
  if (const Json* anchors = Member(item, "anchors")) {
    if (!anchors->is_object()) throw TableError(where + ": \"anchors\" maps names to [x, y, degrees]");
    for (const auto& [name, value] : anchors->items()) {
      if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
          !value[2].is_number()) {
        throw TableError(where + ": anchor " + Quote(name) + " is [x, y, degrees]");
      }
      frame.anchors[name] = AnimationAnchor{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }
  }
  return frame;
}

// A missing list is allowed and leaves the state with length 0, so its events can only sit at time
// 0.
void ReadFrames(const Json& state_json, AnimationState& state, const std::string& where) {
  const Json* frames = Member(state_json, "frames");
  if (frames == nullptr) return;
  if (!frames->is_array()) throw TableError(where + ": \"frames\" must be a list");
  if (frames->size() > static_cast<std::size_t>(kMaxFramesPerState)) throw TableError(where + ": too many frames");
  for (const Json& item : *frames) state.frames.push_back(ReadFrame(item, where));
}

// Needs the state's frames and frame_duration in place already, since each event time is checked
// against Length().
void ReadEvents(const Json& state_json, AnimationState& state, const std::string& where) {
  const Json* events = Member(state_json, "events");
  if (events == nullptr) return;
  if (!events->is_array()) throw TableError(where + ": \"events\" must be a list");
  for (const Json& e : *events) {
    if (!e.is_object()) throw TableError(where + ": an event is an object");
    const std::string function = TextOf(e, "function", where + " event");
    const float time = NumberOr(e, "time", 0.0f, where);
    // The generator rounds in double precision; a hair past the end still means the end.
    const float length = state.Length();
    // With 4 frames of 0.1 s the length is 0.4: an event at 0.40005 passes, one at 0.401 is
    // refused.
    if (time < 0.0f || time > length + 1e-4f) {
      throw TableError(where + ": event " + Quote(function) + " lies outside the state's " + std::to_string(length) +
                       " s");
    }
    std::optional<int> argument;
    if (const Json* arg = Member(e, "argument")) {
      if (!arg->is_number_integer()) throw TableError(where + ": event \"argument\" must be a whole number");
      argument = arg->get<int>();
    }
    // Clamping matters because the animator compares event times with the exact length at the end
    // of a pass; an event left slightly beyond it would not fire. AddEvent sorts, so the list may
    // be in any order.
    state.AddEvent(std::min(time, length), function, argument);
  }
}

std::vector<AnimationCondition> ReadConditions(const Json& transition, const std::string& where,
                                               AnimatorController& controller) {
  std::vector<AnimationCondition> out;
  const Json* conditions = Member(transition, "conditions");
  if (conditions == nullptr) return out;
  if (!conditions->is_array()) throw TableError(where + ": \"conditions\" must be a list");
  for (const Json& c : *conditions) {
    if (!c.is_object()) throw TableError(where + ": a condition is {\"parameter\", \"value\"}");
    AnimationCondition condition{TextOf(c, "parameter", where), BoolOr(c, "value", true, where)};
    // emplace leaves a declared parameter's default alone and adds an undeclared one as false, so
    // every name used in a condition ends up in the parameters.
    controller.parameters.emplace(condition.parameter, false);
    out.push_back(std::move(condition));
  }
  return out;
}

// Fills a fresh controller and throws at the first mistake, so a half-built one is dropped and
// doesn't reach the caller.
std::shared_ptr<AnimatorController> Build(const Json& root) {
  if (!root.is_object()) throw TableError("a table is an object");
  auto controller = std::make_shared<AnimatorController>();
  // Left empty when absent, which makes DefaultState() pick the first listed state.
  if (Member(root, "default_state") != nullptr) controller->default_state = TextOf(root, "default_state", "table");

  if (const Json* params = Member(root, "parameters")) {
    if (!params->is_object()) throw TableError("\"parameters\" maps names to true or false");
    for (const auto& [name, value] : params->items()) {
      if (!value.is_boolean()) throw TableError("parameter " + Quote(name) + " must be true or false");
      controller->parameters[name] = value.get<bool>();
    }
  }
  const float ppu = NumberOr(root, "pixels_per_unit", controller->pixels_per_unit, "table");
  // Must be positive because anchor offsets are divided by it.
  if (!(ppu > 0.0f)) throw TableError("\"pixels_per_unit\" must be above 0");
  controller->pixels_per_unit = ppu;
  if (const Json* pivot = Member(root, "pivot")) {
    if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number()) {
      throw TableError("\"pivot\" is [x, y]");
    }
    controller->pivot_x = (*pivot)[0].get<float>();
    controller->pivot_y = (*pivot)[1].get<float>();
  }

  // Null is accepted here and means the same as no size. Zero or negative sizes end up as 0, which
  // makes the animator take the picture's size from the sprite registry.
  if (const Json* size = Member(root, "size"); size != nullptr && !size->is_null()) {
    if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() || !(*size)[1].is_number_integer()) {
      throw TableError("\"size\" is [width, height]");
    }
    controller->frame_width = std::max(0, (*size)[0].get<int>());
    controller->frame_height = std::max(0, (*size)[1].get<int>());
  }

  const Json* states = Member(root, "states");
  if (states == nullptr || !states->is_array() || states->empty()) throw TableError("\"states\" must list states");
  for (const Json& s : *states) {
    if (!s.is_object()) throw TableError("a state is an object");
    AnimationState state;
    state.name = TextOf(s, "name", "state");
    const std::string where = "state " + Quote(state.name);
    // Checked before the state is added, so it only meets earlier ones. Names must be unique
    // because transitions and Play find states by name.
    if (controller->FindState(state.name) != nullptr) throw TableError(where + " is listed twice");
    state.frame_duration = NumberOr(s, "frame_duration", 0.1f, where);
    // The current frame index is the time divided by this duration, so zero can't be allowed.
    if (!(state.frame_duration > 0.0f)) throw TableError(where + ": \"frame_duration\" must be above 0");
    state.loop = BoolOr(s, "loop", true, where);
    // Frames come before events: the event check uses the length that the frames give.
    ReadFrames(s, state, where);
    ReadEvents(s, state, where);
    controller->states.push_back(std::move(state));
  }
  // Has to wait until the whole list is read, as the default may be any state in it.
  if (!controller->default_state.empty() && controller->FindState(controller->default_state) == nullptr) {
    throw TableError("default state " + Quote(controller->default_state) + " is not listed");
  }

  if (const Json* transitions = Member(root, "transitions")) {
    if (!transitions->is_array()) throw TableError("\"transitions\" must be a list");
    for (const Json& t : *transitions) {
      if (!t.is_object()) throw TableError("a transition is an object");
      AnimationTransition transition;
      transition.from = TextOf(t, "from", "transition");
      transition.to = TextOf(t, "to", "transition");
      const std::string where = "transition " + Quote(transition.from) + " to " + Quote(transition.to);
      // "*" is accepted only as a source; a target has to be the name of a listed state.
      if (transition.from != "*" && controller->FindState(transition.from) == nullptr) {
        throw TableError(where + ": no state " + Quote(transition.from));
      }
      if (controller->FindState(transition.to) == nullptr) throw TableError(where + ": no state " + Quote(transition.to));
      transition.when_finished = BoolOr(t, "when_finished", false, where);
      transition.conditions = ReadConditions(t, where, *controller);
      controller->transitions.push_back(std::move(transition));
    }
  }
  return controller;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationTables::Parse(std::string_view json_text, std::string& error) {
  // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value
  // and is tested below.
  const Json root = Json::parse(json_text.begin(), json_text.end(), nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return nullptr;
  }
  try {
    return Build(root);
  } catch (const TableError& e) {
    error = e.what();
  } catch (const Json::exception& e) {
    error = e.what();
  }
  return nullptr;
}

// The key is the full file path, so the same resource path under another asset directory gets its
// own entry.
std::shared_ptr<const AnimatorController> AnimationTables::Find(std::string_view path) {
  const std::filesystem::path file = Graphics::AssetDirectory() / (std::string(path) + ".anim.json");
  const std::string key = file.string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::shared_ptr<const AnimatorController> table;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogOnce("anim-table:" + key, "missing animation table " + Quote(std::string(path)) + " (" + key + ")");
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    table = Parse(text.str(), error);
    if (!table) LogOnce("anim-table:" + key, "unreadable animation table " + key + ": " + error);
  }
  // Failures are stored too, as null. A file that appears or is repaired later is not read until
  // ClearCache() runs.
  cache.emplace(key, table);
  return table;
}

// Animators holding a table keep it through their shared pointer; only later Find calls read the
// files again.
void AnimationTables::ClearCache() { Cache().clear(); }

}  // namespace engine
