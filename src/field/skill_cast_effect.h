#pragma once

#include <string>

#include "platform/core/component.h"

namespace dotori {

// The look of a skill as it is cast: on the character's root, the skill's animation calls
// "SkillEffect" with the skill's number (1 to 7) and the effect "Effect/skill_cast" + the number
// written with two digits is placed on the character, so it turns and moves with it. Each
// effect plays its pictures once and then removes itself.
class SkillCastEffect : public engine::Component {
 public:
  void Awake() override;
  void SkillEffect(int skill);
};

inline constexpr int kSkillCastEffectCount = 7;

// "Effect/skill_cast" + the skill's number written with two digits.
std::string SkillCastEffectPath(int skill);

// Registers the seven effect templates; each stays as long as its pictures play (a short while
// when the art is missing). Registered once at start.
void RegisterSkillCastEffectTemplates();

}  // namespace dotori
