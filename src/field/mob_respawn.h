#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace dotori {

// The field's mob spawner: one mob of the hunted kind per interval at a random spawn point,
// faster as the player's level grows, while no more than 40 of its mobs are counted alive.
// Nothing spawns in a boss fight or a time attack.
class MobRespawn : public engine::Component {
 public:
  static constexpr int MAX_MOB_COUNT = 40;
  // The first interval, before the player's level sets it.
  static constexpr float kFirstDelay = 4.0f;

  float gen_delay = kFirstDelay;
  // Spawn points; when the layout gives none, the children of the map's "Respawn Points".
  std::vector<engine::Vec2> respawn_point;
  // Parent of spawned mobs; when the layout gives none, the scene object "Mob Folder".
  engine::ObjectRef mob_folder;
  // The template path of the hunted kind ("Mob/mob03").
  std::string mob;
  int total_mob_count = 0;
  float time = 0.0f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetGenDelay();
  void MobDie();

  // The interval for a player level.
  static float GenDelayForLevel(int level);
  // "Mob/mob" + the kind code written with at least two digits.
  static std::string MobTemplatePath(int mob_code);
};

}  // namespace dotori
