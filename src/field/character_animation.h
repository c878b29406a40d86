#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/animator_controller.h"

namespace dotori {

// The character's animation: the moving states driven by "is_run", "is_sit" and "is_ground",
// the directly played "Attack", "Skill01".."Skill07" and "Die", and the timeline points that
// show and hide the attack areas and play the weapon sound. The points and the least length of
// each state are fixed here (they decide the hits); the pictures and their pace come from the
// character's art table ("Player/player"), or the demo hero's when it is missing.
class CharacterAnimation {
 public:
  struct TimelineEvent {
    float time;
    const char* function;
    int argument;  // -1: none
  };
  struct StateSpec {
    const char* name;
    const char* fallback_art_state;  // the demo hero's state lending its pictures
    float length;  // at least this long (the art may be longer)
    bool loop;
    std::vector<TimelineEvent> events;
  };

  static const std::vector<StateSpec>& States();
  static std::shared_ptr<const engine::AnimatorController> Build();
};

}  // namespace dotori
