#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// The skill window.
class SkillManager : public engine::Component {
 public:
  using SkillHandler = engine::Event<>::Handler;
  // A skill level was bought.
  static inline engine::Event<> SkillAdapt;
};

}  // namespace dotori
