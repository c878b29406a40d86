#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

struct SkillData;

// The skill window: sells levels of the fifteen skills for gold and places the learned active
// skills (9 to 15) on the three skill buttons of the field screen.
class SkillManager : public engine::Component {
 public:
  using SkillHandler = engine::Event<>::Handler;
  // A skill level was bought.
  static inline engine::Event<> SkillAdapt;

  static constexpr int kButtonCount = 3;
  static constexpr std::int32_t kFirstActiveSkill = 9;
  static constexpr std::int32_t kScrollSlotSkill = 5;
  static constexpr std::int32_t kInventorySlotSkill = 7;
  static constexpr std::int32_t kBaseSlotCount = 12;
  static constexpr const char* kEmptyButtonSprite = "Images/skill_slot_bg";

  static constexpr const char* kNoSelectionMsg = "스킬을 선택해주세요.";
  static constexpr const char* kMaxLevelMsg = "더이상 업그레이드 할 수 없어!";
  static constexpr const char* kNoGoldMsg = "골드가 부족해ㅡㅡ";

  SkillManager();

  std::vector<engine::ComponentRef<engine::Label>> skill_level_text;
  std::vector<engine::ComponentRef<engine::Label>> skill_price_text;
  engine::ObjectRef active_skill_panel;
  // Entry i is the picture of skill i + 9.
  std::vector<engine::ComponentRef<engine::Image>> shop_skill_img;
  std::array<engine::ComponentRef<engine::Image>, kButtonCount> enroll_skill_img;
  std::array<engine::ComponentRef<engine::Image>, kButtonCount> main_enroll_skill_img;
  engine::ComponentRef<engine::Label> gold_text;
  engine::ComponentRef<engine::Label> select_item_name;
  engine::ComponentRef<engine::Label> select_item_explain;
  engine::ObjectRef upgrade_dialog;
  engine::ObjectRef alert_dialog;
  engine::ObjectRef enroll_dialog;
  engine::ComponentRef<engine::Label> upgrade_dialog_text;
  engine::ComponentRef<engine::Label> alert_dialog_text;
  std::int32_t select_slot_num = -1;
  std::string none_skill_sprite;
  std::int32_t select_skill_price = 0;

  void OnEnable() override;
  void Update() override;

  void SelectItem(int slot_num);
  void UpgradeButton();
  void DialogOkButton();
  void SkillEnrollButton(int index);
  void RemoveEnrollSkillButton(int index);

  void Init();
  void ShowSelectSkillInfo();

  // What the next level costs: the first at the default price, each later one the increase
  // times the level reached.
  static std::int32_t NextLevelPrice(const SkillData& skill);
  // The selection's description: the current level's effect and, below the top level, the next.
  static std::string SelectSkillText(const SkillData& skill);

 private:
  SkillData* SelectedSkill() const;
  void ShowAlert(const char* msg);
  // Gives button `index` the picture of skill `code`; a code that is not an active skill is
  // left alone (only a damaged save holds one).
  void ShowButtonPicture(int index, std::int32_t code);
  void ShowButtonSprite(int index, const std::string& sprite);
};

}  // namespace dotori
