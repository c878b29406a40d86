#include "platform/render/animation_tables.h"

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

constexpr int kMaxFramesPerState = 256;

struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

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

std::string ExpandFrame(const std::string& pattern, int index) {
  std::string path = pattern;
  const std::string mark = "{i}";
  for (auto at = path.find(mark); at != std::string::npos; at = path.find(mark, at)) {
    path.replace(at, mark.size(), std::to_string(index));
  }
  return path;
}

AnimationFrame ReadFrame(const Json& item, const std::string& where) {
  if (item.is_string()) return AnimationFrame{item.get<std::string>(), std::nullopt};
  if (!item.is_object()) throw TableError(where + ": a frame is a sprite path or {\"sheet\", \"rect\"}");
  AnimationFrame frame{TextOf(item, "sheet", where), std::nullopt};
  const Json* rect = Member(item, "rect");
  if (rect == nullptr || !rect->is_array() || rect->size() != 4) throw TableError(where + ": \"rect\" is [x, y, w, h]");
  for (const Json& n : *rect) {
    if (!n.is_number()) throw TableError(where + ": \"rect\" is [x, y, w, h]");
  }
  frame.region = RectF{(*rect)[0].get<float>(), (*rect)[1].get<float>(), (*rect)[2].get<float>(),
                       (*rect)[3].get<float>()};
  return frame;
}

void ReadFrames(const Json& state_json, AnimationState& state, const std::string& where) {
  const Json* frames = Member(state_json, "frames");
  if (frames == nullptr) return;
  if (frames->is_string()) {
    const float count = NumberOr(state_json, "count", 1.0f, where);
    if (count < 1.0f || count > static_cast<float>(kMaxFramesPerState)) {
      throw TableError(where + ": \"count\" must be 1 to " + std::to_string(kMaxFramesPerState));
    }
    for (int i = 0; i < static_cast<int>(count); ++i) {
      state.frames.push_back(AnimationFrame{ExpandFrame(frames->get<std::string>(), i), std::nullopt});
    }
    return;
  }
  if (!frames->is_array()) throw TableError(where + ": \"frames\" is a list or a pattern with {i}");
  if (frames->size() > static_cast<std::size_t>(kMaxFramesPerState)) throw TableError(where + ": too many frames");
  for (const Json& item : *frames) state.frames.push_back(ReadFrame(item, where));
}

void ReadEvents(const Json& state_json, AnimationState& state, const std::string& where) {
  const Json* events = Member(state_json, "events");
  if (events == nullptr) return;
  if (!events->is_array()) throw TableError(where + ": \"events\" must be a list");
  for (const Json& e : *events) {
    if (!e.is_object()) throw TableError(where + ": an event is an object");
    const std::string call = TextOf(e, "call", where + " event");
    float time = 0.0f;
    if (Member(e, "frame") != nullptr) {
      time = NumberOr(e, "frame", 0.0f, where) * state.frame_duration;
    } else {
      time = NumberOr(e, "time", 0.0f, where);
    }
    if (time < 0.0f || time > state.Length()) {
      throw TableError(where + ": event " + Quote(call) + " lies outside the state's " +
                       std::to_string(state.Length()) + " s");
    }
    std::optional<int> argument;
    if (const Json* arg = Member(e, "int")) {
      if (!arg->is_number_integer()) throw TableError(where + ": event \"int\" must be a whole number");
      argument = arg->get<int>();
    }
    state.AddEvent(time, call, argument);
  }
}

std::shared_ptr<AnimatorController> Build(const Json& root) {
  if (!root.is_object()) throw TableError("a table is an object");
  auto controller = std::make_shared<AnimatorController>();
  if (Member(root, "default") != nullptr) controller->default_state = TextOf(root, "default", "table");

  if (const Json* params = Member(root, "parameters")) {
    if (!params->is_object()) throw TableError("\"parameters\" maps names to true or false");
    for (const auto& [name, value] : params->items()) {
      if (!value.is_boolean()) throw TableError("parameter " + Quote(name) + " must be true or false");
      controller->parameters[name] = value.get<bool>();
    }
  }

  const Json* states = Member(root, "states");
  if (states == nullptr || !states->is_array() || states->empty()) throw TableError("\"states\" must list states");
  for (const Json& s : *states) {
    if (!s.is_object()) throw TableError("a state is an object");
    AnimationState state;
    state.name = TextOf(s, "name", "state");
    const std::string where = "state " + Quote(state.name);
    if (controller->FindState(state.name) != nullptr) throw TableError(where + " is listed twice");
    state.frame_duration = NumberOr(s, "frame_time", 0.1f, where);
    if (!(state.frame_duration > 0.0f)) throw TableError(where + ": \"frame_time\" must be above 0");
    state.loop = BoolOr(s, "loop", true, where);
    ReadFrames(s, state, where);
    ReadEvents(s, state, where);
    controller->states.push_back(std::move(state));
  }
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
      if (transition.from != "*" && controller->FindState(transition.from) == nullptr) {
        throw TableError(where + ": no state " + Quote(transition.from));
      }
      if (controller->FindState(transition.to) == nullptr) throw TableError(where + ": no state " + Quote(transition.to));
      transition.when_finished = BoolOr(t, "finished", false, where);
      if (const Json* conditions = Member(t, "if")) {
        if (!conditions->is_object()) throw TableError(where + ": \"if\" maps parameters to true or false");
        for (const auto& [name, value] : conditions->items()) {
          if (!value.is_boolean()) throw TableError(where + ": condition " + Quote(name) + " must be true or false");
          transition.conditions.push_back(AnimationCondition{name, value.get<bool>()});
          controller->parameters.emplace(name, false);
        }
      }
      controller->transitions.push_back(std::move(transition));
    }
  }
  return controller;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationTables::Parse(std::string_view json_text, std::string& error) {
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

std::shared_ptr<const AnimatorController> AnimationTables::Find(std::string_view path) {
  const std::filesystem::path file = Graphics::AssetDirectory() / (std::string(path) + ".json");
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
  cache.emplace(key, table);
  return table;
}

void AnimationTables::ClearCache() { Cache().clear(); }

}  // namespace engine
