#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// The heads-up display's figures, redrawn every frame from the player record: the HP and
// experience gauges with their numbers, the gold and the level. It writes nothing back.
class GameUiManager : public engine::Component {
 public:
  engine::ComponentRef<engine::Image> player_hp_gage;
  engine::ComponentRef<engine::Image> player_exp_gage;
  engine::ComponentRef<engine::Label> hp_text;
  engine::ComponentRef<engine::Label> exp_text;
  engine::ComponentRef<engine::Label> gold_text;
  engine::ComponentRef<engine::Label> level_text;
  // The skill window's pictures of the active skills, entry i for skill i + 9, and the field's
  // three skill buttons' pictures.
  std::vector<engine::ComponentRef<engine::Image>> shop_skill_img;
  std::array<engine::ComponentRef<engine::Image>, 3> main_enroll_skill_img;
  // How fast the gauges ease toward their figures.
  float lerp_speed = 1.0f;

  void Start() override;
  void Update() override;

  // a + (b - a) × t, with t kept in [0, 1].
  static float Lerp(float a, float b, float t);
  // The experience as a percentage of the level's requirement, one decimal, or "MAX".
  static std::string ExpText(std::int64_t exp, std::int64_t needed, bool max_level);
};

}  // namespace dotori
