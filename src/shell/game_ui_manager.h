#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// The heads-up display, redrawn every frame from the records and the stored settings: the HP and
// experience gauges with their numbers, gold, level, play time, nickname, the registered potion's
// count, the experience-bonus lines and the rebirth badge. It writes nothing back, except that a
// registered potion that has run out is unregistered.
class GameUiManager : public engine::Component {
 public:
  engine::ComponentRef<engine::Image> player_hp_gage;
  engine::ComponentRef<engine::Image> player_exp_gage;
  engine::ComponentRef<engine::Label> hp_text;
  engine::ComponentRef<engine::Label> exp_text;
  engine::ComponentRef<engine::Label> gold_text;
  engine::ComponentRef<engine::Label> level_text;
  engine::ComponentRef<engine::Label> nickname_text;
  engine::ComponentRef<engine::Label> play_time_text;
  std::array<engine::ComponentRef<engine::Image>, 2> potion_img;
  std::array<engine::ComponentRef<engine::Label>, 2> potion_count;
  std::array<engine::ComponentRef<engine::Label>, 4> bonus_exp_text;
  // The skill window's pictures of the active skills, entry i for skill i + 9, and the field's
  // three skill buttons' pictures.
  std::vector<engine::ComponentRef<engine::Image>> shop_skill_img;
  std::array<engine::ComponentRef<engine::Image>, 3> main_enroll_skill_img;
  // How fast the gauges ease toward their figures.
  float lerp_speed = 1.0f;
  engine::ComponentRef<engine::Image> rebirth_image;
  // Badge pictures for rebirth counts 0 to 8.
  std::array<std::string, 9> rebirth_icon;

  void Start() override;
  void Update() override;

  // a + (b - a) × t, with t kept in [0, 1].
  static float Lerp(float a, float b, float t);
  // The experience as a percentage of the level's requirement, one decimal, or "MAX".
  static std::string ExpText(std::int64_t exp, std::int64_t needed, bool max_level);
  // Play minutes as hours and minutes, at least two digits each.
  static std::string PlayTimeText(std::int32_t minutes);
  // The four experience-bonus lines: invested DEX, time-attack record, the potion, rebirths.
  static std::array<std::string, 4> BonusExpTexts(std::int32_t my_dex, std::int32_t time_attack_record,
                                                  std::int32_t buff_use02, std::int32_t rebirth_count);
  // The picture of item `code`, "Images/Item/0000" for none.
  static std::string ItemIconPath(std::int32_t code);

 private:
  // What the figures' texts were last written from, and into: the same figures give the same
  // texts, so they are written again only when a figure or a label changes.
  struct Figures {
    std::int64_t current_hp, total_hp, exp, needed, gold;
    std::int32_t level, play_time;
    bool max_level;
    std::array<const engine::Label*, 5> labels;
    bool operator==(const Figures&) const = default;
  };
  struct Settings {
    std::string nickname;
    std::int32_t my_dex, time_attack_record, buff_use02, rebirth_count;
    std::array<const engine::Label*, 5> labels;
    bool operator==(const Settings&) const = default;
  };

  void RefreshPotionSlots();

  std::optional<Figures> written_figures_;
  std::optional<Settings> written_settings_;
};

}  // namespace dotori
