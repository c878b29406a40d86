#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_device.h"

namespace engine {

// A call at a point of a state's timeline: the named message `function` (with an int when
// `argument` is set) to the animator's object and then to its parent.
struct AnimationEvent {
  float time = 0.0f;  // seconds from the start of the state
  std::string function;
  std::optional<int> argument;
};

// An attachment point of one picture (a hand, the head), in the picture's pixels from its
// top-left corner, turned `degrees` clockwise.
struct AnimationAnchor {
  float x = 0.0f;
  float y = 0.0f;
  float degrees = 0.0f;
};

// One picture of a state: a sprite path, or a region of a sprite sheet, and its anchors.
struct AnimationFrame {
  std::string sprite;
  std::optional<RectF> region;
  std::map<std::string, AnimationAnchor, std::less<>> anchors;
};

struct AnimationState {
  std::string name;
  std::vector<AnimationFrame> frames;
  float frame_duration = 0.1f;
  bool loop = true;
  std::vector<AnimationEvent> events;  // in time order

  float Length() const { return static_cast<float>(frames.size()) * frame_duration; }
  // Keeps the events in time order; events at the same time fire in the order added.
  AnimationState& AddEvent(float time, std::string function, std::optional<int> argument = std::nullopt);
};

struct AnimationCondition {
  std::string parameter;
  bool value = true;
};

// Leaves `from` ("*": any other state) for `to` when every condition holds and, if
// `when_finished`, once the state has played to its end (a looping state: at the end of a pass).
struct AnimationTransition {
  std::string from;
  std::string to;
  bool when_finished = false;
  std::vector<AnimationCondition> conditions;
};

// The states, parameters and transitions of one animated thing, shared by all its instances.
struct AnimatorController {
  std::string default_state;  // empty: the first state
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;  // the first that applies wins
  std::map<std::string, bool, std::less<>> parameters;  // boolean parameters and their defaults
  // How the pictures sit in the world, for placing anchored children (defaults: 32 pixels per
  // unit, pivot at the centre).
  float pixels_per_unit = 32.0f;
  float pivot_x = 0.5f;  // fractions of the picture from its left and bottom edges
  float pivot_y = 0.5f;
  int frame_width = 0;  // the pictures' size in pixels; 0: ask the sprite registry
  int frame_height = 0;

  const AnimationState* FindState(std::string_view name) const;
  const AnimationState* DefaultState() const;

  // Building in code: frames are sprite paths.
  AnimationState& AddState(std::string name, const std::vector<std::string>& sprites, float frame_duration,
                           bool loop);
  void AddTransition(std::string from, std::string to, std::vector<AnimationCondition> conditions,
                     bool when_finished = false);
};

}  // namespace engine
