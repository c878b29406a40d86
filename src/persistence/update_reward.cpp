/*
 * Grants a one-time gift. Five seconds of scaled time after Start, a flag in the preferences is
 * checked; if it is still zero, the dialog is shown and ten each of items 4 and 5 go into the
 * inventory.
 */
#include "persistence/update_reward.h"

#include <limits>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"

namespace dotori {

void UpdateReward::Start() {
  Invoke([this] { UpdateVersion35(); }, kGiftDelay);
}

void UpdateReward::UpdateVersion35() {
  PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr || prefs->update_reward_v35 != 0) return;
  if (engine::GameObject* dialog = v35_dialog.Get()) dialog->SetActive(true);
  // Set before the items are added, so a later call returns at the check above.
  prefs->update_reward_v35 = 1;
  prefs->SaveAllData();
  AppendItem(4);
  AppendItem(5);
}

void UpdateReward::AppendItem(std::int32_t code) {
  DataManager* data = DataManager::instance.get();
  if (data == nullptr) return;
  if (ItemData* item = data->inventory_data.item_dict.Find(code)) {
    // A stack read from a damaged save can sit near the top of the range; it stops there.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Compares by subtraction because the sum itself could overflow: 2147483640 exceeds
    // 2147483637, so the count becomes 2147483647.
    item->count = item->count > kMax - kGiftCount ? kMax : item->count + kGiftCount;
  }
  if (PrefsDatabase* prefs = PrefsDatabase::instance.get()) prefs->SaveAllData();
}

}  // namespace dotori
