/*
 * Resets the character to level 1 in two steps: RebirthButton checks the conditions and opens the
 * confirmation, and RebirthOk does the reset. The reset works on the shared player and inventory
 * data, raises the stored rebirth count, saves, and only then tells the listeners that the
 * equipment changed.
 */
#include "progression/rebirth_manager.h"

#include <cstddef>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

// Takes off the piece at a worn index; an index that names no piece (a damaged save) is skipped.
void TakeOff(InventoryData& inventory, std::int32_t& index) {
  if (index != -1 && index >= 0 && static_cast<std::size_t>(index) < inventory.equip_list.size()) {
    inventory.equip_list[static_cast<std::size_t>(index)].is_equip = false;
  }
  // Cleared even when the index named no piece, so a damaged value does not survive a rebirth.
  index = -1;
}

}  // namespace

void RebirthManager::ShowMessage(const std::string& msg) {
  if (!PopupUiManager::instance) return;
  PopupUiManager::instance->SetDialogMsg(msg);
  PopupUiManager::instance->OpenMainDialog();
}

void RebirthManager::RebirthButton() {
  if (AudioManager::instance) AudioManager::instance->PlayPopSound(true);
  const DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  const std::int32_t level = registry->player_data.level;
  const std::int32_t rebirth_count = PrefsDatabase::instance ? PrefsDatabase::instance->rebirth_count : 0;
  // The first refusal that applies wins: a level 200 character with eight rebirths is told that no
  // more are possible, not that its level is too high.
  if (level < REBIRTH_LEVEL) {
    ShowMessage(kLevelTooLowMsg);
  } else if (rebirth_count >= MAX_REBIRTH_COUNT) {
    ShowMessage(kNoMoreRebirthMsg);
  } else if (level == PlayerData::MAX_LEVEL) {
    ShowMessage(kMaxLevelMsg);
  } else if (GameManager::boss_mode || GameManager::time_attack_mode) {
    ShowMessage(kFieldOnlyMsg);
  } else if (engine::GameObject* dialog = rebirth_dialog.Get()) {
    dialog->SetActive(true);
  }
}

void RebirthManager::RebirthOk() {
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  PlayerData& p = registry->player_data;
  // The level is checked again because the dialog's OK comes in separately from the button. After
  // a rebirth the level is 1, so a second press does nothing.
  if (p.level < REBIRTH_LEVEL) return;

  // Invested points are not given back.
  p.my_str = 0;
  p.my_dex = 0;
  p.my_luk = 0;
  p.remain_sp = 0;
  p.exp = 0;
  p.total_hp = REBIRTH_HP;
  p.SetCurrentHP(p.total_hp);
  p.level = 1;
  if (PrefsDatabase::instance) PrefsDatabase::instance->rebirth_count += 1;

  InventoryData& inventory = registry->inventory_data;
  // Each index is passed by reference, so both the piece's worn flag and the slot's index are
  // cleared together.
  TakeOff(inventory, inventory.equip_head_index);
  TakeOff(inventory, inventory.equip_shield_index);
  TakeOff(inventory, inventory.equip_ring_index);
  TakeOff(inventory, inventory.equip_weapon_index);

  if (GameManager::instance) GameManager::instance->SaveAllData();
  // Raised after every slot is empty, so that a listener working from worn equipment sees none.
  EquipChange.Raise();
  if (AudioManager::instance) AudioManager::instance->PlayReviveSound();
  if (engine::GameObject* dialog = rebirth_dialog.Get()) dialog->SetActive(false);
}

}  // namespace dotori
