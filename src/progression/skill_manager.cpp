/*
 * Runs the skill window around one selected skill code. A slot click arrives through SelectItem,
 * which shows the skill and keeps the price of its next level; the purchase methods spend that
 * price and then redraw everything. Active skills are placed by writing their code into one of
 * three stored settings, and the pictures in the window and on the field screen are changed
 * together.
 */
#include "progression/skill_manager.h"

#include <cstddef>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget_refs.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/my_utils.h"
#include "shell/select_item_slot.h"

namespace dotori {
namespace {

// The stored setting that holds the skill code of button `index`; none for another index.
std::int32_t* ButtonSetting(int index) {
  // The pointer leads into the stored settings themselves, so a write through it changes the
  // setting.
  PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) return nullptr;
  switch (index) {
    case 0: return &prefs->use_skill01;
    case 1: return &prefs->use_skill02;
    case 2: return &prefs->use_skill03;
    default: return nullptr;
  }
}

std::string GoldText() {
  const DataManager* registry = DataManager::instance.get();
  return MyUtils::GetThousandCommaText(registry != nullptr ? registry->player_data.GetGold() : 0) + " G";
}

}  // namespace

SkillManager::SkillManager() {
  Listen(SelectItemSlot::SendSelectData, [this](int slot_num) { SelectItem(slot_num); });
}

// With a default price of 500 and an increase of 300, levels 1, 2 and 3 cost 500, 300 and 600: the
// increase is multiplied by the level held, not the one being bought.
std::int32_t SkillManager::NextLevelPrice(const SkillData& skill) {
  return skill.level == 0 ? skill.default_price : skill.Increase_price * skill.level;
}

// For a value of 5 at level 2 of 3, the text shows 10 for the current level and 15 for the next,
// and marks the next one as MAX.
std::string SkillManager::SelectSkillText(const SkillData& skill) {
  std::string text = "[현재 레벨 " + std::to_string(skill.level) + "]\n" + skill.explain01 +
                     std::to_string(skill.level * skill.value) + skill.explain02;
  if (skill.level == skill.max_level) text += " (MAX)";
  if (skill.level < skill.max_level) {
    text += "\n\n[다음 레벨 " + std::to_string(skill.level + 1) + "]\n" + skill.explain01 +
            std::to_string(skill.value * (skill.level + 1)) + skill.explain02;
    if (skill.level + 1 == skill.max_level) text += " (MAX)";
  }
  return text;
}

void SkillManager::OnEnable() {
  // Each opening starts with no selection, so a skill picked earlier cannot be upgraded by
  // accident.
  select_slot_num = -1;
  SetText(select_item_name, "");
  SetText(select_item_explain, "");
  SetShown(active_skill_panel, false);
  Init();
}

void SkillManager::Update() { SetText(gold_text, GoldText()); }

void SkillManager::Init() {
  none_skill_sprite = kEmptyButtonSprite;
  if (const DataManager* registry = DataManager::instance.get()) {
    for (std::size_t i = 0; i < skill_level_text.size(); ++i) {
      // Skill codes start at 1 while the labels start at 0: label 0 shows skill 1.
      const SkillData* skill = registry->skill_data.Find(static_cast<std::int32_t>(i) + 1);
      if (skill == nullptr) continue;
      SetText(skill_level_text[i], std::to_string(skill->level));
      // The price labels may be fewer than the level labels.
      if (i < skill_price_text.size()) {
        SetText(skill_price_text[i], MyUtils::GetThousandCommaText(NextLevelPrice(*skill)) + " G");
      }
    }
  }
  for (int n = 0; n < kButtonCount; ++n) {
    const std::int32_t* code = ButtonSetting(n);
    // A setting of -1 marks an empty button.
    if (code != nullptr && *code != -1) ShowButtonPicture(n, *code);
  }
}

// Null means nothing is selected, the code is unknown or there is no data, so callers need only
// one check. A non-null result also proves that DataManager::instance exists, which the purchase
// methods rely on.
SkillData* SkillManager::SelectedSkill() const {
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr || select_slot_num == -1) return nullptr;
  return registry->skill_data.Find(select_slot_num);
}

void SkillManager::SelectItem(int slot_num) {
  select_slot_num = slot_num;
  ShowSelectSkillInfo();
}

void SkillManager::ShowSelectSkillInfo() {
  SetShown(active_skill_panel, select_slot_num >= kFirstActiveSkill);
  const SkillData* skill = SelectedSkill();
  if (skill == nullptr) return;
  SetText(select_item_name, skill->name);
  SetText(select_item_explain, SelectSkillText(*skill));
  // Both purchase methods charge this kept price, so it must be refreshed whenever the selection
  // or the level changes.
  select_skill_price = NextLevelPrice(*skill);
}

void SkillManager::ShowAlert(const char* msg) {
  SetText(alert_dialog_text, msg);
  SetShown(alert_dialog, true);
}

void SkillManager::UpgradeButton() {
  if (AudioManager::instance) AudioManager::instance->PlayPurchaseSound();
  const SkillData* skill = SelectedSkill();
  if (skill == nullptr) {
    ShowAlert(kNoSelectionMsg);
  } else if (skill->level == skill->max_level) {
    ShowAlert(kMaxLevelMsg);
  } else if (DataManager::instance->player_data.GetGold() >= select_skill_price) {
    DialogOkButton();
  } else {
    ShowAlert(kNoGoldMsg);
  }
}

void SkillManager::DialogOkButton() {
  SkillData* skill = SelectedSkill();
  if (skill == nullptr) return;
  DataManager& registry = *DataManager::instance;
  PlayerData& player = registry.player_data;
  // The purchase dialog's OK reaches here without the button's checks: a level past the top or
  // one the purse cannot pay for is never sold.
  if (skill->level >= skill->max_level || player.GetGold() < select_skill_price) return;

  player.SetGold(player.GetGold() - select_skill_price);
  skill->level += 1;
  // Power is rebuilt from the level rather than added to: level 3 with a value of 5 gives 15.
  skill->skill_power = skill->level * skill->value;
  Init();
  // Renews the kept price; without it the next purchase would be charged at the old level's price.
  ShowSelectSkillInfo();
  SetShown(upgrade_dialog, false);
  // The count is set from the whole power, so a power of 4 gives 4 + 12 = 16 slots.
  if (skill->code == kInventorySlotSkill) player.SetSlotCount(skill->skill_power + kBaseSlotCount);
  if (skill->code == kScrollSlotSkill) {
    // Pieces already owned gain one level's value only, as earlier purchases added theirs at the
    // time.
    for (EquipData& piece : registry.inventory_data.equip_list) {
      piece.total_count += skill->value;
      piece.remain_count += skill->value;
    }
  }
  if (GameManager::instance) GameManager::instance->SaveAllData();
  SkillAdapt.Raise();
}

void SkillManager::SkillEnrollButton(int index) {
  std::int32_t* setting = ButtonSetting(index);
  const SkillData* skill = SelectedSkill();
  if (setting == nullptr || skill == nullptr || skill->code < kFirstActiveSkill) return;
  for (int n = 0; n < kButtonCount; ++n) {
    // A skill may sit on one button only. The pointer needs no check: `setting` being non-null
    // shows that the settings exist, and n stays within the three buttons.
    if (*ButtonSetting(n) == select_slot_num) return;
  }
  if (skill->level == 0) {
    SetShown(enroll_dialog, true);
    return;
  }
  *setting = select_slot_num;
  ShowButtonPicture(index, select_slot_num);
}

void SkillManager::RemoveEnrollSkillButton(int index) {
  std::int32_t* setting = ButtonSetting(index);
  if (setting == nullptr) return;
  *setting = -1;
  none_skill_sprite = kEmptyButtonSprite;
  ShowButtonSprite(index, none_skill_sprite);
}

void SkillManager::ShowButtonPicture(int index, std::int32_t code) {
  // Code 9 maps to picture 0 and code 15 to picture 6; lower codes turn negative and are refused.
  const std::int32_t picture = code - kFirstActiveSkill;
  if (picture < 0 || static_cast<std::size_t>(picture) >= shop_skill_img.size()) return;
  const engine::Image* source = shop_skill_img[static_cast<std::size_t>(picture)].Get();
  if (source == nullptr) return;
  ShowButtonSprite(index, source->sprite());
}

// The index must be 0 to 2, as the arrays are not range-checked here; callers make sure of it
// through the loop bound or ButtonSetting.
void SkillManager::ShowButtonSprite(int index, const std::string& sprite) {
  const auto i = static_cast<std::size_t>(index);
  if (engine::Image* image = enroll_skill_img[i].Get()) image->SetSprite(sprite);
  if (engine::Image* image = main_enroll_skill_img[i].Get()) image->SetSprite(sprite);
}

}  // namespace dotori
