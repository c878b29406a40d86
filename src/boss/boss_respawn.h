#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// The boss map's frame in the main scene, alive only in a boss fight: the boss comes out seven
// seconds after the load, the HP gauge and the fight's clock are shown, the minion waves the boss
// calls are placed, and the exit button takes the player back to the field.
class BossRespawn : public engine::Component {
 public:
  static constexpr float kBossDelay = 7.0f;
  static constexpr std::size_t kMinionCount = 3;

  std::array<engine::Vec2, 2> respawn_point{};
  engine::ObjectRef mob_folder;
  // The three minions of a wave, by template path.
  std::array<std::string, kMinionCount> mob_object;
  std::string boss_object;
  engine::ObjectRef boss_gage;
  engine::ComponentRef<engine::Image> hp_fill;
  engine::ComponentRef<engine::Label> boss_count_text;
  float time = 0.0f;

  BossRespawn();

  void Start() override;
  void Update() override;

  void Init();
  void GenerateBoss();
  void MobGen(engine::Vec2 pos);
  void ShowHpGage(int total_hp, int remain_hp);
  void BossExitButton();

 private:
  // Summed in double so that a long fight's clock does not drift; `time` is taken from it.
  double elapsed_ = 0.0;
};

}  // namespace dotori
