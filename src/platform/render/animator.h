#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/render/animator_controller.h"

namespace engine {

// Plays the states of an AnimatorController on the SpriteRenderer of its object, driven by the
// scaled frame time (so time scale 0 holds it still). Each Update advances the current state,
// fires the events its timeline passes, then takes the first transition that applies (one per
// frame). An event at time t fires once per pass, in the frame whose step covers t (from
// included, to excluded; a state's end included), even when one step crosses several events.
// Events go as named messages to the animator's object and then to its parent, so an animation
// on a character's "model" child reaches handlers on the character's root. Children named like
// a frame's anchors ("hand", "head") are moved and turned to them on every new frame.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Starts the controller's default state; parameters take their defaults unless set before.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // The generated table at a resource path (see AnimationTables); false when it cannot be read.
  bool LoadTable(std::string_view path);
  const AnimatorController* controller() const { return controller_.get(); }

  // Starts a state from its beginning, also the one already playing. An unknown name is logged
  // once and ignored.
  void Play(std::string_view state);
  const std::string& CurrentStateName() const { return state_name_; }
  bool IsName(std::string_view state) const { return state_ != nullptr && state_name_ == state; }
  // Time in the state over its length: 0 at the start, 1 at the end of a pass, growing with
  // each pass of a looping state.
  float NormalizedTime() const;
  // A state that does not loop has played to its end (and holds its last picture).
  bool IsFinished() const { return finished_; }
  int CurrentFrameIndex() const;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

  // One step of `dt` seconds; Update calls it with the frame's scaled time.
  void Advance(float dt);

  void Awake() override;
  void Update() override;

 private:
  void Enter(const AnimationState* state);
  void ApplyFrame();
  // Children named like the frame's anchors ("hand") follow them, so worn pieces move with it.
  void PlaceAnchoredChildren(const AnimationFrame& frame);
  // Fires the events with from <= time < to (or <= to when `include_end`); false when a
  // handler started another state, which ends this step.
  bool FireEvents(float from, float to, bool include_end);
  void Deliver(const AnimationEvent& event);
  void TryTransition(bool completed);

  std::shared_ptr<const AnimatorController> controller_;
  const AnimationState* state_ = nullptr;  // inside controller_, which this animator keeps alive
  std::string state_name_;
  float time_ = 0.0f;  // seconds into the current pass
  int passes_ = 0;     // completed passes of a looping state
  bool finished_ = false;
  unsigned generation_ = 0;  // bumped by every state entry
  int shown_frame_ = -1;
  bool awake_ = false;
  // The transitions were looked at in this state with these parameters and none applied.
  bool settled_ = false;
  float speed_ = 1.0f;
  std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace engine
