#pragma once

#include <memory>
#include <string>

#include "platform/render/animator_controller.h"

namespace dotori {

// A mob's animation: standing ("Idle") until "is_run" is set, then "Run"; "Hit" played on a hit
// goes back to walking (or standing) when it has played; "Die" holds its last picture. The
// kind's generated table supplies it; without one, these states are built here around the
// kind's picture paths, so a mob walks, flinches and dies the same with or without its art.
class MobAnimation {
 public:
  static constexpr float kRunLength = 0.6f;
  static constexpr float kHitLength = 0.3f;
  static constexpr float kDieLength = 0.8f;

  static std::shared_ptr<const engine::AnimatorController> ForKind(const std::string& template_path);
  static std::shared_ptr<const engine::AnimatorController> Fallback(const std::string& template_path);
};

}  // namespace dotori
