/*
 * Fills the status window from the shared player data, the play records and two stored settings,
 * and gives invested stat points back. Showing and hiding the window switches a flag that lets
 * Update redraw the texts each frame, so a reset or any other change appears without a separate
 * refresh. SpInitButton only asks; DialogOk performs the reset and saves it.
 */
#include "progression/status_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/widget_refs.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

}  // namespace

void StatusManager::OnEnable() {
  is_active = true;
  SetText(sp_init_button_text, kResetButtonLabel);
}

void StatusManager::OnDisable() { is_active = false; }

void StatusManager::Update() {
  if (is_active) Init();
}

void StatusManager::Init() {
  const DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  const PrefsDatabase* prefs = PrefsDatabase::instance.get();
  const PlayerData& player = registry->player_data;
  SetText(remain_sp_text, "SP : " + std::to_string(player.remain_sp));
  // Without stored settings the multiplier is 1, which adds no drop bonus, and the record shows as
  // 0.
  const auto texts = StatusTexts(player, registry->record_data, prefs != nullptr ? prefs->drop_rate : 1.0f,
                                 prefs != nullptr ? prefs->time_attack_record : 0);
  for (std::size_t i = 0; i < kStatusTextCount; ++i) SetText(status_text[i], texts[i]);
}

void StatusManager::SpInitButton() {
  SetText(sp_init_msg, kResetQuestion);
  if (engine::GameObject* dialog = sp_init_dialog.Get()) dialog->SetActive(true);
}

void StatusManager::DialogOk() {
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  PlayerData& player = registry->player_data;
  // Added in 64 bits: three damaged values could not overflow the sum, and the set operation
  // keeps the points within an int.
  const std::int64_t invested = std::int64_t{player.my_str} + player.my_dex + player.my_luk;
  // The three values are summed before they are cleared; the other way round the points would be
  // lost.
  player.SetMyStr(0);
  player.SetMyDex(0);
  player.SetMyLuk(0);
  const std::int64_t points = player.remain_sp + invested;
  // With 5 points left and 10, 20 and 0 invested, 35 become free. The limit is applied before the
  // cast, so narrowing cannot change the number.
  player.SetRemainSp(static_cast<std::int32_t>(std::min<std::int64_t>(points, PlayerData::MAX_INTEGER)));
  SetText(sp_init_button_text, kResetButtonLabel);
  if (GameManager::instance) GameManager::instance->SaveAllData();
  if (engine::GameObject* dialog = sp_init_dialog.Get()) dialog->SetActive(false);
}

}  // namespace dotori
