#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace dotori {

// An attack area of the character, and on the character itself the switch that shows and hides
// the areas when the attack and skill animations say so. An area sends every mob it touches the
// message "HitDamage" with a MobHitData.
class PlayerAttackCollider : public engine::Component {
 public:
  // The hit record, copied with each message.
  struct MobHitData {
    int damage = 0;
    int type = 0;            // 0 the basic attack, n an area of skill n: the hit effect to show
    bool is_first = false;   // show the hit effect (false for the ticks of lingering skills)
    float skill_term = 0.0f; // the least time since the receiver's last accepted hit
  };

  static constexpr std::size_t kSkillAreaCount = 11;
  static constexpr float DEFAULT_TERM = 0.5f;

  engine::ObjectRef attack_collider;
  std::array<engine::ObjectRef, kSkillAreaCount> skill_collider;
  int attack_type = 0;
  float time = 0.0f;
  MobHitData m_data;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerStay(engine::Collider2D& other) override;

  void AttackAreaEnable(int type);
  void AttackAreaDisable(int type);
  void WeaponSound();

 private:
  engine::ObjectRef AreaOf(int type) const;
  // True on an area (an object with its own trigger zone), false on the switch.
  bool IsArea() const;
  // Death cuts an attack short before its hide point: the switch then hides every area.
  void HideAllAreas();
};

}  // namespace dotori
