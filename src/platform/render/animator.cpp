/*
 * Plays an AnimatorController's states over time. Advance moves the clock, fires the events it
 * crosses, shows the resulting frame through ApplyFrame and then lets TryTransition pick the next
 * state. Every change of state goes through Enter, which resets the clock and bumps generation_;
 * that is how a step notices that an event handler has switched states under it. settled_ spares
 * the transition checks while nothing relevant has changed.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/animation_tables.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"

namespace engine {
namespace {

// A step far longer than a state's pass (a tiny state, a long stall) plays at most this many
// passes, so events cannot flood a frame.
constexpr int kMaxPassesPerStep = 8;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// Enter must follow the swap at once, since state_ still points into the previous controller. A
// null controller leaves the animator without a state, and Advance then does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  if (controller_) {
    // emplace keeps values already present, including those set under an earlier controller.
    for (const auto& [name, value] : controller_->parameters) bools_.emplace(name, value);
  }
  Enter(controller_ ? controller_->DefaultState() : nullptr);
  ApplyFrame();
}

bool Animator::LoadTable(std::string_view path) {
  auto table = AnimationTables::Find(path);
  if (!table) return false;
  SetController(std::move(table));
  return true;
}

// The flag goes first because ApplyFrame returns early without it. A controller set before this
// point has its first picture shown here.
void Animator::Awake() {
  awake_ = true;
  ApplyFrame();
}

void Animator::Update() { Advance(Time::DeltaTime()); }

void Animator::Play(std::string_view state) {
  const AnimationState* target = controller_ ? controller_->FindState(state) : nullptr;
  if (target == nullptr) {
    const std::string name(state);
    LogOnce("anim-state:" + name, "animation state \"" + name + "\" not found; ignored");
    return;
  }
  Enter(target);
  ApplyFrame();
}

// Runs for a restart of the same state too. Resetting shown_frame_ forces the picture to be
// applied even if the index is unchanged, and the new generation stops a step that is still firing
// events.
void Animator::Enter(const AnimationState* state) {
  state_ = state;
  state_name_ = state != nullptr ? state->name : std::string();
  time_ = 0.0f;
  passes_ = 0;
  finished_ = false;
  shown_frame_ = -1;
  ++generation_;
  settled_ = false;
}

float Animator::NormalizedTime() const {
  if (state_ == nullptr) return 0.0f;
  const float length = state_->Length();
  if (length <= 0.0f) return finished_ ? 1.0f : 0.0f;
  if (finished_) return 1.0f;
  // With a length of 0.4 s, two completed passes and 0.1 s into the third, this gives (0.8 + 0.1)
  // / 0.4 = 2.25.
  return (static_cast<float>(passes_) * length + time_) / length;
}

int Animator::CurrentFrameIndex() const {
  if (state_ == nullptr || state_->frames.empty()) return -1;
  const int last = static_cast<int>(state_->frames.size()) - 1;
  if (finished_) return last;
  // At 0.25 s with 0.1 s frames the index is 2. The clamp keeps a time at the very end, or a
  // rounded quotient, within the list.
  return std::clamp(static_cast<int>(time_ / state_->frame_duration), 0, last);
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end()) {
    if (controller_ && controller_->parameters.find(name) == controller_->parameters.end()) {
      const std::string n(name);
      LogOnce("anim-param:" + n, "animation parameter \"" + n + "\" is not declared; kept anyway");
    }
    bools_.emplace(std::string(name), value);
    settled_ = false;
    return;
  }
  // Only a real change reopens the transition checks; setting the same value each frame costs no
  // new search.
  if (it->second != value) settled_ = false;
  it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Advance(float dt) {
  if (state_ == nullptr || !(dt > 0.0f) || speed_ <= 0.0f) return;
  // An event's handler may give this animator another controller; the current one must last the
  // step. Without events no handler runs here.
  std::shared_ptr<const AnimatorController> keep_alive;
  if (!state_->events.empty()) keep_alive = controller_;
  const float length = state_->Length();
  float remaining = dt * speed_;
  bool completed = false;

  if (length <= 0.0f) {
    // A state without pictures has nothing to wait for: its events fire once and it is done.
    if (!finished_) {
      // From 0 to 0 is an empty range, so the end must be included for events at time 0 to match.
      if (!FireEvents(0.0f, 0.0f, true)) return;
      finished_ = !state_->loop;
      completed = true;
    }
  } else if (!state_->loop) {
    if (!finished_) {
      const float to = std::min(time_ + remaining, length);
      const bool reached_end = time_ + remaining >= length;
      // On false, Enter has already reset the clock for the new state; going on would overwrite it
      // with the old state's time.
      if (!FireEvents(time_, to, reached_end)) return;
      time_ = to;
      finished_ = reached_end;
    }
    // Stays true on each step after the end, so a when_finished transition whose conditions become
    // true later is still taken.
    completed = finished_;
  } else {
    // With length 0.4, time 0.3 and 0.25 s to play, the first round covers 0.3 to 0.4 and wraps,
    // and the second covers 0 to 0.15. Time left after the last allowed pass is dropped.
    for (int pass = 0; remaining > 0.0f && pass < kMaxPassesPerStep; ++pass) {
      const bool wraps = time_ + remaining >= length;
      const float to = wraps ? length : time_ + remaining;
      if (!FireEvents(time_, to, wraps)) return;
      remaining -= to - time_;
      if (!wraps) {
        time_ = to;
        break;
      }
      time_ = 0.0f;
      ++passes_;
      completed = true;
    }
  }
  ApplyFrame();
  TryTransition(completed);
}

bool Animator::FireEvents(float from, float to, bool include_end) {
  const unsigned generation = generation_;
  // Index loop over a state the controller keeps alive; a handler may start another state.
  const AnimationState* state = state_;
  for (std::size_t i = 0; i < state->events.size(); ++i) {
    const AnimationEvent event = state->events[i];  // a copy: handlers may replace the controller
    // The open end keeps an event on a step boundary from firing twice: one at 0.2 is skipped by
    // the step 0.1 to 0.2 and fired by 0.2 to 0.3.
    const bool inside = event.time >= from && (event.time < to || (include_end && event.time <= to));
    if (!inside) continue;
    Deliver(event);
    // The old state's remaining events are dropped, and `state` is not touched again, as its
    // controller may have been replaced.
    if (generation_ != generation) return false;
  }
  return true;
}

void Animator::Deliver(const AnimationEvent& event) {
  // Events passed before Awake are lost, not queued.
  if (!awake_) return;
  GameObject& self = gameObject();
  if (event.argument) {
    self.SendMessage(event.function, *event.argument);
  } else {
    self.SendMessage(event.function);
  }
  if (GameObject* parent = self.parent()) {
    if (event.argument) {
      parent->SendMessage(event.function, *event.argument);
    } else {
      parent->SendMessage(event.function);
    }
  }
}

void Animator::TryTransition(bool completed) {
  // A completed pass gets through even when settled, because when_finished transitions can only
  // apply then.
  if (!controller_ || (settled_ && !completed)) return;
  for (const AnimationTransition& t : controller_->transitions) {
    const bool any = t.from == "*";
    // "*" skips a transition to the current state, which would otherwise restart it on every step.
    // A transition naming the same state at both ends is allowed and does restart it.
    if (any ? t.to == state_name_ : t.from != state_name_) continue;
    if (t.when_finished && !completed) continue;
    // An empty condition list holds. A parameter that was not set reads as false.
    const bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                                   [this](const AnimationCondition& c) { return GetBool(c.parameter) == c.value; });
    if (!holds) continue;
    const AnimationState* target = controller_->FindState(t.to);
    // Tables from Parse can't get here, as unknown targets are refused there; controllers built in
    // code can.
    if (target == nullptr) {
      LogOnce("anim-transition:" + t.to, "animation transition to unknown state \"" + t.to + "\"; skipped");
      continue;
    }
    Enter(target);
    ApplyFrame();
    return;
  }
  // Until the state or a parameter changes, only the end of a pass can open a way out.
  settled_ = true;
}

void Animator::ApplyFrame() {
  if (!awake_ || state_ == nullptr) return;
  const int index = CurrentFrameIndex();
  // Skips the work while the same frame is showing, so children are placed once per new frame, not
  // on each step.
  if (index < 0 || index == shown_frame_) return;
  shown_frame_ = index;
  const AnimationFrame& frame = state_->frames[static_cast<std::size_t>(index)];
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->SetSprite(frame.sprite, frame.region);
  PlaceAnchoredChildren(frame);
}

void Animator::PlaceAnchoredChildren(const AnimationFrame& frame) {
  if (frame.anchors.empty()) return;
  float width = static_cast<float>(controller_->frame_width);
  float height = static_cast<float>(controller_->frame_height);
  // If either side is missing, both are taken from the picture itself.
  if (width <= 0.0f || height <= 0.0f) {
    SpriteRegistry* sprites = Graphics::Sprites();
    if (sprites == nullptr) return;
    const SpriteFrame& picture = frame.region ? sprites->Region(frame.sprite, *frame.region) : sprites->Get(frame.sprite);
    width = picture.source.w;
    height = picture.source.h;
  }
  const float ppu = controller_->pixels_per_unit;
  const float pivot_x = controller_->pivot_x * width;
  const float pivot_y_from_top = (1.0f - controller_->pivot_y) * height;
  for (const auto& [name, anchor] : frame.anchors) {
    GameObject* child = gameObject().FindChild(name);
    if (child == nullptr) continue;
    // Picture y grows downward and local y upward, hence the swapped subtraction. For a 32x32
    // picture, pivot (0.5, 0) and 32 pixels per unit, the anchor (3, 5) lands at (-0.40625,
    // 0.84375).
    child->SetLocalPosition({(anchor.x - pivot_x) / ppu, (pivot_y_from_top - anchor.y) / ppu});
    child->SetLocalRotation(-anchor.degrees);
  }
}

}  // namespace engine
