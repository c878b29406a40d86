/*
 * Runs one random box opening from the inventory's event to the closed result. OpenEffect refuses
 * a second opening, EnchantEffect darkens the background step by step, and its last step calls
 * GiveReward, which draws the reward, takes the box and key if there is room, and saves. The
 * result stays up until CloseEffectPanel puts the panels away and raises RandomBoxFinish.
 */
#include "items/random_box.h"

#include <optional>

#include "data/data_manager.h"
#include "items/inventory_manager.h"
#include "items/item_sprite_paths.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget_refs.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

constexpr std::int32_t kRandomBoxCode = 3002;
constexpr std::int32_t kGoldenKey = 3003;
constexpr std::int32_t kFirstEquipmentCode = 5000;
// The skill that gives every new piece more scroll slots.
constexpr std::int32_t kUpgradeSlotSkill = 5;
constexpr std::int32_t kBoxTotalCount = 20;
constexpr float kStep = 0.025f;
constexpr float kGain = 5.0f;
constexpr float kSoundAt = 150.0f;
constexpr float kEndAt = 200.0f;

}  // namespace

RandomBox::RandomBox() {
  Listen(InventoryManager::OpenRandomBox, [this] { OpenEffect(); });
}

void RandomBox::Start() { Init(); }

// Must run before a reward is drawn, as the entries are zero until then. Codes from 5000 up are
// equipment, the rest are items. 5046 stands twice and so takes two of the 25 places.
void RandomBox::Init() {
  reward_code_list = {4,    5,    1003, 1006, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017,
                      2004, 2005, 5046, 5004, 5045, 5026, 5029, 5016, 5058, 5059, 5046, 5056};
}

bool RandomBox::EffectShown() const { return running_ || Shown(effect_panel); }

void RandomBox::OpenEffect() {
  // One opening at a time: its layer covers the inventory until the result is closed.
  if (EffectShown()) return;
  EnchantEffect();
}

void RandomBox::EnchantEffect() {
  SetShown(effect_panel, true);
  count_ = 0.0f;
  sound_lock_ = false;
  running_ = true;
  bool first = true;
  // The first call only returns the step, so darkening begins with the second. With a gain of 5
  // the sound plays at 155, on the 31st gain, and the run ends at 205, on the 41st, with the
  // background at 205 / 255, about 0.8 opaque.
  effect_task_ = StartRoutine([this, first]() mutable -> std::optional<float> {
    if (first) {
      first = false;
      return kStep;
    }
    count_ += kGain;
    SetColor(effect_bg, engine::Color::WithAlpha(engine::Color::Black(), count_ / 255.0f));
    if (count_ > kSoundAt && !sound_lock_) {
      sound_lock_ = true;
      if (AudioManager::instance) AudioManager::instance->PlayUpgradeSound(true);
    }
    if (count_ <= kEndAt) return kStep;
    running_ = false;
    GiveReward();
    return std::nullopt;
  });
}

void RandomBox::GiveReward() {
  if (!DataManager::instance) return;
  DataManager& registry = *DataManager::instance;
  InventoryData& inventory = registry.inventory_data;
  const std::int32_t slot_count = registry.player_data.GetSlotCount();
  const std::int32_t code = reward_code_list[static_cast<std::size_t>(engine::Random::Range(0, kRewardCount))];

  if (code >= kFirstEquipmentCode) {
    const EquipData* catalog = registry.equip_dict.Find(code);
    // Room is checked before anything is taken, so a full list costs neither box nor key.
    if (catalog != nullptr && static_cast<std::int64_t>(inventory.equip_list.size()) < slot_count) {
      if (engine::Image* picture = item_img.Get()) picture->SetSprite(EquipIconPath(*catalog));
      SetText(result_text, catalog->name + " 획득!");
      ConsumeBoxAndKey();
      const SkillData* skill = registry.skill_data.Find(kUpgradeSlotSkill);
      const std::int32_t bonus = skill != nullptr ? skill->skill_power : 0;
      EquipData piece = catalog->DeepCopy();
      // With a skill power of 2 the piece gets a total of 22 and the catalog's remaining count
      // plus 2; without the skill entry the bonus is 0.
      piece.total_count = kBoxTotalCount + bonus;
      piece.remain_count = catalog->remain_count + bonus;
      inventory.equip_list.push_back(std::move(piece));
    } else {
      ShowAlert("장비창이 부족해.");
    }
  } else {
    const ItemData* catalog = registry.item_dict.Find(code);
    if (catalog != nullptr && static_cast<std::int64_t>(inventory.item_dict.size()) < slot_count) {
      if (engine::Image* picture = item_img.Get()) picture->SetSprite(ItemIconPath(code));
      SetText(result_text, catalog->name + " 획득!");
      // Box and key go before the lookup below, so the pointer to the held stack is not taken
      // until the removals are done.
      ConsumeBoxAndKey();
      if (ItemData* held = inventory.item_dict.Find(code)) {
        held->count += 1;
      } else {
        inventory.item_dict.Add(code, catalog->DeepCopy());
      }
    } else {
      ShowAlert("아이템창이 부족해.");
    }
  }
  if (GameManager::instance) GameManager::instance->SaveAllData();
  // Shown after an alert too, since CloseEffectPanel does nothing while this panel is hidden.
  SetShown(item_panel, true);
}

// Relies on GiveReward having checked that the data manager exists. An entry whose count reaches
// zero is removed, which frees its slot.
void RandomBox::ConsumeBoxAndKey() {
  DataManager& registry = *DataManager::instance;
  auto& held = registry.inventory_data.item_dict;
  for (const std::int32_t code : {kRandomBoxCode, kGoldenKey}) {
    ItemData* item = held.Find(code);
    if (item == nullptr) continue;
    item->count -= 1;
    if (item->count <= 0) held.Remove(code);
  }
  registry.record_data.rand_box_count += 1;
}

void RandomBox::ShowAlert(const char* text) {
  SetText(alert_text, text);
  SetShown(alert_dialog, true);
}

// A tap during the darkening is ignored, because the result panel is not up yet. The panels are
// reset before the event is raised, so its listeners find them already hidden.
void RandomBox::CloseEffectPanel() {
  if (!Shown(item_panel)) return;
  ResetPanels();
  RandomBoxFinish.Raise();
}

void RandomBox::ResetPanels() {
  SetColor(effect_bg, {0, 0, 0, 0});
  SetShown(effect_panel, false);
  SetShown(item_panel, false);
  SetText(result_text, "");
}

void RandomBox::OnDisable() {
  // Hidden mid-opening (the character died, the window was closed): the reward is drawn at the
  // end only, so nothing is lost; the panels are put away for the next showing.
  StopTask(effect_task_);
  running_ = false;
  ResetPanels();
}

}  // namespace dotori
