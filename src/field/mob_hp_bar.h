#pragma once

#include "data/mob_level_data.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/routine.h"

namespace dotori {

// The small HP bar over a mob: shown by every hit ("ShowHpBar" with the mob's level copy),
// hidden three seconds after the last hit or at once when the HP is gone, and never mirrored
// when the mob turns.
class MobHpBar : public engine::Component {
 public:
  static constexpr float DISABLE_TIME = 3.0f;

  engine::ObjectRef mob_hp_object;
  engine::ObjectRef mob_hp_fill;
  // The pending hide routine started by the last ShowHpBar, or none.
  engine::TaskHandle hide_timer;

  void Awake() override;
  void Update() override;

  void ShowHpBar(const MobLevelData& m_info);
  // The hide routine: waits DISABLE_TIME, then hides the bar.
  engine::RoutineStep DisableHpBar();
};

}  // namespace dotori
