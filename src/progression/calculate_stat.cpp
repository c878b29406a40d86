#include "progression/calculate_stat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/cube_stat_list.h"
#include "data/data_manager.h"
#include "persistence/first_connection_manager.h"
#include "progression/invest_stat_point.h"
#include "progression/rebirth_manager.h"
#include "progression/skill_manager.h"

namespace dotori {
namespace {

constexpr std::int32_t kMaxSpeed = 500;

// The figures are 32-bit. A damaged save can hold any numbers, so a value beyond the 32-bit
// range stops at its limit instead of wrapping around into a small or negative figure.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// trunc(): a single-precision value to an integer, toward zero, stopping at the 32-bit limits.
std::int32_t Trunc(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// A 64-bit product that stops at the 64-bit limits.
std::int64_t Mul64(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return product;
}

bool IsGrade(std::int32_t grade) { return grade >= 0 && grade <= CubeStatList::MAX_GRADE; }

bool IsOption(std::int32_t code) { return code >= 1 && code <= CubeStatList::OPTION_COUNT; }

// The working accumulators of one run. The sums are kept wide and narrowed to 32 bits once the
// last piece has been added.
struct Accumulators {
  std::int64_t str = 0;
  std::int64_t dex = 0;
  std::int64_t luk = 0;
  std::int64_t atk = 0;
  std::int64_t def = 0;
  std::int64_t hp = 0;
  std::int64_t boss = 0;
  std::int64_t gold = 0;
  std::int64_t spd = 0;
  std::int64_t str_percent = 0;
  std::int64_t dex_percent = 0;
  std::int64_t luk_percent = 0;
  std::int64_t atk_percent = 0;
  std::int64_t def_percent = 0;
  std::int64_t hp_percent = 0;

  void AddOption(std::int32_t code, std::int32_t v) {
    switch (code) {
      case 1: str += v; break;
      case 2: str_percent += v; break;
      case 3: dex += v; break;
      case 4: dex_percent += v; break;
      case 5: luk += v; break;
      case 6: luk_percent += v; break;
      case 7:
        str += v;
        dex += v;
        luk += v;
        break;
      case 8:
        str_percent += v;
        dex_percent += v;
        luk_percent += v;
        break;
      case 9: atk += v; break;
      case 10: atk_percent += v; break;
      case 11: def += v; break;
      case 12: def_percent += v; break;
      case 13: boss += v; break;
      case 14: gold += v; break;
      case 15: hp += v; break;
      case 16: hp_percent += v; break;
      case 17: spd += v; break;
      default: break;
    }
  }
};

}  // namespace

CalculateStat::CalculateStat() {
  Listen(SkillManager::SkillAdapt, [this] { SumAllStat(); });
  Listen(InvestStatPoint::InvestStat, [this] { SumAllStat(); });
  Listen(FirstConnectionManager::InitEquip, [this] { SumAllStat(); });
  Listen(RebirthManager::EquipChange, [this] { SumAllStat(); });
}

void CalculateStat::SumAllStat() {
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  PlayerData& player = registry->player_data;
  const InventoryData& inventory = registry->inventory_data;
  const SkillMap& skills = registry->skill_data;
  const CubeStatList cube;

  Accumulators a;
  a.str = player.my_str;
  a.dex = player.my_dex;
  a.luk = player.my_luk;
  a.atk = skills.at(1).skill_power;
  a.def = std::int64_t{player.level} + skills.at(2).skill_power;
  a.hp = 20 * std::int64_t{player.level} + 80;
  a.boss = skills.at(4).skill_power;
  a.gold = skills.at(6).skill_power;
  a.spd = 100 + std::int64_t{skills.at(3).skill_power};

  // The worn pieces, weapon first. An index that names no piece (only a damaged save has one)
  // counts as nothing worn.
  std::vector<const EquipData*> worn;
  for (const std::int32_t index : {inventory.equip_weapon_index, inventory.equip_head_index,
                                   inventory.equip_shield_index, inventory.equip_ring_index}) {
    if (index == -1) continue;
    if (index < 0 || static_cast<std::size_t>(index) >= inventory.equip_list.size()) continue;
    worn.push_back(&inventory.equip_list[static_cast<std::size_t>(index)]);
  }

  // Step 1: flat sums; all_stat goes to each of the three stats once at the end.
  std::int64_t all = 0;
  for (const EquipData* e : worn) {
    a.str += e->stat_str;
    a.dex += e->stat_dex;
    a.luk += e->stat_luk;
    all += e->all_stat;
    a.atk += e->offence_power;
    a.def += e->defense_power;
    a.hp += e->hp;
    a.boss += e->boss_damage;
    a.gold += e->gold_per;
    a.spd += e->player_speed;
  }
  a.str += all;
  a.dex += all;
  a.luk += all;

  // Step 2: potential lines at the set's grade; additional lines at half, rounded up.
  for (const EquipData* e : worn) {
    for (std::size_t j = 0; j < 3; ++j) {
      if (e->potential_data && IsGrade(e->potential_grade)) {
        const std::int32_t c = e->potential_data->option_index[j];
        if (IsOption(c)) {
          const std::int32_t v = cube.cube_stat_dict.at(c)[static_cast<std::size_t>(e->potential_grade)];
          a.AddOption(c, v);
        }
      }
      if (e->additional_potential_data && IsGrade(e->additional_potential_grade)) {
        const std::int32_t c = e->additional_potential_data->option_index[j];
        if (IsOption(c)) {
          const std::int32_t v = AdditionalPotentialAmount(
              cube.cube_stat_dict.at(c)[static_cast<std::size_t>(e->additional_potential_grade)]);
          a.AddOption(c, v);
        }
      }
    }
  }

  const std::int32_t str = Clamp32(a.str);
  const std::int32_t dex = Clamp32(a.dex);
  const std::int32_t luk = Clamp32(a.luk);
  const std::int64_t atk = a.atk;
  const std::int32_t def = Clamp32(a.def);
  const std::int32_t hp = Clamp32(a.hp);
  const std::int32_t boss = Clamp32(a.boss);
  const std::int32_t gold = Clamp32(a.gold);
  const std::int32_t spd = Clamp32(a.spd);
  const std::int32_t str_percent = Clamp32(a.str_percent);
  const std::int32_t dex_percent = Clamp32(a.dex_percent);
  const std::int32_t luk_percent = Clamp32(a.luk_percent);
  const std::int32_t atk_percent = Clamp32(a.atk_percent);
  const std::int32_t def_percent = Clamp32(a.def_percent);
  const std::int32_t hp_percent = Clamp32(a.hp_percent);

  // Step 3: totals. Integer division truncates; float steps are single precision in this order.
  const std::int32_t sum_str = Clamp32(str + std::int64_t{Clamp32(std::int64_t{str} * str_percent) / 100});
  const std::int32_t sum_dex = Clamp32(dex + std::int64_t{Clamp32(std::int64_t{dex} * dex_percent) / 100});
  const std::int32_t sum_luk = Clamp32(luk + std::int64_t{Clamp32(std::int64_t{luk} * luk_percent) / 100});
  // STR adds 0.6 % attack per point to the base and 0.3 % per point to every attack-percent line.
  const std::int32_t base = Trunc(static_cast<float>(Mul64(atk, sum_str)) * 0.6f / 100.0f + static_cast<float>(atk));
  const std::int32_t percent =
      Trunc(static_cast<float>(Clamp32(std::int64_t{sum_str} * atk_percent)) * 0.3f / 100.0f +
            static_cast<float>(atk_percent));
  const std::int32_t offence_power = Clamp32(std::int64_t{base} + std::int64_t{base} * percent / 100);
  // DEX counts as defence percent.
  const std::int32_t defense_power =
      Clamp32(def + std::int64_t{Clamp32(std::int64_t{def} * Clamp32(std::int64_t{sum_dex} + def_percent)) / 100});
  const std::int32_t total_hp = Clamp32(hp + std::int64_t{Clamp32(std::int64_t{hp} * hp_percent) / 100});
  const std::int32_t player_speed =
      std::min(kMaxSpeed, Clamp32(std::int64_t{spd} + Trunc(static_cast<float>(sum_dex) * 0.5f)));

  player.SetSumStr(sum_str);
  player.SetSumDex(sum_dex);
  player.SetSumLuk(sum_luk);
  player.SetOffencePower(offence_power);
  player.SetDefensePower(defense_power);
  player.SetTotalHP(total_hp);
  player.SetBossDamage(boss);
  player.SetGoldPercent(gold);
  player.SetPlayerSpeed(player_speed);
}

}  // namespace dotori
