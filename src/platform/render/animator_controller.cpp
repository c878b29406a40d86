/*
 * Finds states by name and builds controllers in code, with events kept in time order. Pointers
 * and references it returns lead into the vectors, so adding a state can invalidate them.
 */
#include "platform/render/animator_controller.h"

#include <algorithm>

namespace engine {

AnimationState& AnimationState::AddEvent(float time, std::string function, std::optional<int> argument) {
  // upper_bound lands after equal times: adding 0.2 to 0.1, 0.2, 0.3 puts it third.
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, AnimationEvent{time, std::move(function), argument});
  return *this;
}

const AnimationState* AnimatorController::FindState(std::string_view name) const {
  for (const auto& state : states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

// An empty or unknown name falls back to the first state; null means there are no states.
const AnimationState* AnimatorController::DefaultState() const {
  if (const AnimationState* state = FindState(default_state)) return state;
  return states.empty() ? nullptr : &states.front();
}

AnimationState& AnimatorController::AddState(std::string name, const std::vector<std::string>& sprites,
                                             float frame_duration, bool loop) {
  AnimationState state;
  state.name = std::move(name);
  for (const auto& sprite : sprites) state.frames.push_back(AnimationFrame{sprite, std::nullopt, {}});
  // Keeps the duration positive, as it is later a divisor.
  state.frame_duration = frame_duration > 0.0f ? frame_duration : 0.1f;
  state.loop = loop;
  states.push_back(std::move(state));
  return states.back();
}

void AnimatorController::AddTransition(std::string from, std::string to, std::vector<AnimationCondition> conditions,
                                       bool when_finished) {
  transitions.push_back(AnimationTransition{std::move(from), std::move(to), when_finished, std::move(conditions)});
}

}  // namespace engine
