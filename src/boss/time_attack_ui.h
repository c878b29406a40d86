#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// The time attack's frame in the main scene, alive only in a time-attack run: it brings the
// target out three seconds after the load, counts the ten minutes down, shows the stage and
// the target's HP, and ends the run when the time is up.
class TimeAttackUi : public engine::Component {
 public:
  static constexpr float kRunSeconds = 600.0f;
  static constexpr float kTargetDelay = 3.0f;

  engine::ObjectRef mob_folder;
  std::string target_template;
  engine::ObjectRef boss_gage;
  engine::ComponentRef<engine::Image> hp_fill;
  engine::ComponentRef<engine::Label> boss_count_text;
  engine::ComponentRef<engine::Label> boss_round_text;
  float time = kRunSeconds;

  TimeAttackUi();

  void Start() override;
  void Update() override;

  void Init();
  void GenerateBoss();
  void ShowHpGage(std::int64_t total_hp, std::int64_t remain_hp);

 private:
  bool ended_ = false;
  // Ten minutes of single-precision subtraction drift by a fifth of a second; the seconds gone
  // are summed in double and `time` is taken from them.
  double elapsed_ = 0.0;
};

}  // namespace dotori
