/*
 * Limits the player's figures on write, in two forms: some setters apply only an upper bound,
 * while the others also turn anything below zero into 0.
 */
#include "data/player_data.h"

#include <algorithm>

namespace dotori {

// There is no lower bound here: 250 is stored as 200, while -3 stays -3.
void PlayerData::SetLevel(std::int32_t value) { level = std::min(value, MAX_LEVEL); }

void PlayerData::SetTotalExp(std::int32_t value) { total_exp = std::min(value, MAX_INTEGER); }

void PlayerData::SetExp(std::int64_t value) { exp = value <= 0 ? 0 : std::min(value, MAX_LONG); }

void PlayerData::SetGold(std::int64_t value) { gold = value <= 0 ? 0 : std::min(value, MAX_LONG); }

void PlayerData::SetRuby(std::int32_t value) { ruby = value <= 0 ? 0 : std::min(value, MAX_INTEGER); }

void PlayerData::SetTotalHP(std::int32_t value) { total_hp = std::min(value, MAX_INTEGER); }

// The ceiling is MAX_INTEGER, not total_hp, so with total_hp at 100 a value of 150 is stored as
// 150.
void PlayerData::SetCurrentHP(std::int32_t value) { current_hp = value <= 0 ? 0 : std::min(value, MAX_INTEGER); }

void PlayerData::SetTotalMP(std::int32_t value) { total_mp = std::min(value, MAX_INTEGER); }

void PlayerData::SetCurrentMP(std::int32_t value) { current_mp = value <= 0 ? 0 : std::min(value, MAX_INTEGER); }

void PlayerData::SetOffencePower(std::int32_t value) { offence_power = std::min(value, MAX_INTEGER); }

void PlayerData::SetDefensePower(std::int32_t value) { defense_power = std::min(value, MAX_INTEGER); }

}  // namespace dotori
