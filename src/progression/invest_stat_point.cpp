#include "progression/invest_stat_point.h"

#include <cstdint>

#include "data/data_manager.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

// Adds one point to an invested value and its total, while the invested value is below the cap.
void AddPoint(PlayerData& player, std::int32_t& invested, std::int32_t& total) {
  if (invested >= InvestStatPoint::MAX_STAT) return;
  invested += 1;
  total += 1;
  player.remain_sp -= 1;
}

}  // namespace

void InvestStatPoint::ClickStatUp(int index) {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  PlayerData& player = registry->player_data;
  if (player.remain_sp <= 0) return;
  switch (index) {
    case 1: AddPoint(player, player.my_str, player.sum_str); break;
    case 2: AddPoint(player, player.my_dex, player.sum_dex); break;
    case 3: AddPoint(player, player.my_luk, player.sum_luk); break;
    default: break;
  }
  if (GameManager::instance) GameManager::instance->SaveAllData();
  InvestStat.Raise();
}

}  // namespace dotori
