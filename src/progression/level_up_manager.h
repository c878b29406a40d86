#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace dotori {

// Turns the mobs' LevelUp into a level-up: the spent experience is taken off, the level rises by
// one (up to 200) with its stat points, defence and HP, the character is healed, and the effect
// plays over it. Level-ups are at least two seconds apart. One per field scene. The field
// connects it to the mobs' event (ListenForLevelUp), since the field sits above this subsystem.
class LevelUpManager : public engine::Component {
 public:
  static constexpr int LEVELUP_SP = 4;
  static constexpr int LEVELUP_HP = 20;
  // Each rebirth adds this much HP to a level-up, and one stat point and one defence.
  static constexpr int REBIRTH_HP = 10;
  static constexpr float LOCK_TIME = 2.0f;
  // The effect appears this far above the character's centre.
  static constexpr float EFFECT_HEIGHT = 1.5f;
  // Reaching these levels asks for a review.
  static constexpr int FIRST_REVIEW_LEVEL = 9;
  static constexpr int SECOND_REVIEW_LEVEL = 19;

  engine::ObjectRef player;
  // The effect's template.
  std::string levelup_object;
  bool lv_lock = false;
  // Seconds since the last level-up.
  float time = 0.0f;

  LevelUpManager();

  void Update() override;

  void LevelUp();
};

}  // namespace dotori
