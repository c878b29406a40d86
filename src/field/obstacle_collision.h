#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace dotori {

// A falling obstacle of a boss fight, told apart by its object name: "obstacle01" a heavy hit
// beyond the invulnerability, "obstacle02" a stun, "obstacle03" a hit with a knock-back. It
// goes away when it touches the character or reaches the floor, leaving an effect.
class ObstacleCollision : public engine::Component {
 public:
  static constexpr float kFloorY = -3.8f;

  // The effect templates "Effect/effect01".."04", by path.
  std::array<std::string, 4> effect_object;
  engine::ObjectRef player_object;
  engine::ObjectRef effect_folder;

  void Awake() override;
  void Update() override;
  void OnTriggerStay(engine::Collider2D& other) override;

  // The damage of an "obstacle03" for a roll in [100, 150) against the defence.
  static int KnockbackObstacleDamage(int roll, int defense_power, int boss_index);

 private:
  void CreateEffect(std::size_t index, engine::Vec2 position, engine::GameObject* parent);
};

}  // namespace dotori
