/*
 * Rolls a kill's rewards from the registry's catalogs and hands the results to a callback, so one
 * walk serves both direct spawning and collecting into a BossDropRoll. A catalog entry must win a
 * percentage draw and have a grade no higher than the mode; for items the mode then sets the copy
 * range.
 */
#include "boss/boss_drop_roll.h"

#include <array>
#include <cstddef>

#include "data/data_manager.h"
#include "platform/core/random.h"

namespace dotori {
namespace {

constexpr std::array<boss_drop::Range, 5> kGoldPiles{{{2, 5}, {9, 14}, {37, 56}, {130, 196}, {300, 500}}};
constexpr std::array<boss_drop::Range, 5> kCopies{{{1, 4}, {1, 6}, {2, 8}, {3, 10}, {7, 16}}};
// Items of this type draw their own count in [0, mode + 2).
constexpr int kOtherType = 5;
constexpr const char* kPotionTypeName = "포션";

std::size_t Slot(int mode) { return mode > 0 && mode < 5 ? static_cast<std::size_t>(mode) : 0; }

// The draw is 0 to 99: a rate of 15 wins on 0 to 14, a rate of 0 cannot win and 100 cannot lose on
// the draw.
bool Wins(int boss_drop_rate, int boss_grade, int mode) {
  const int r = engine::Random::Range(0, 100);
  return r < boss_drop_rate && mode >= boss_grade;
}

}  // namespace

// Matches on code alone, so equipment and items sharing a code add up; gold piles are not in
// drops.
int BossDropRoll::CountOf(int code) const {
  int count = 0;
  for (const Drop& drop : drops) count += drop.code == code ? drop.count : 0;
  return count;
}

namespace boss_drop {

Range GoldPiles(int mode) { return kGoldPiles[Slot(mode)]; }
Range Copies(int mode) { return kCopies[Slot(mode)]; }

void Roll(const DataManager& registry, int mode, const Emit& emit) {
  const Range piles = GoldPiles(mode);
  emit(0, kPileCoin, engine::Random::Range(piles.low, piles.high));

  for (const auto& [code, piece] : registry.equip_dict) {
    if (Wins(piece.boss_drop_rate, piece.boss_grade, mode)) emit(1, code, 1);
  }

  for (const auto& [code, item] : registry.item_dict) {
    if (!Wins(item.boss_drop_rate, item.boss_grade, mode)) continue;
    const Range copies = Copies(mode);
    int n = engine::Random::Range(copies.low, copies.high);
    // Replaces the copies drawn above; 0 is possible, and mode 0 gives 0 or 1.
    if (item.type == kOtherType) n = engine::Random::Range(0, mode + 2);
    const std::string* type_name = registry.item_type_dict.Find(item.type);
    // A draw of 3 copies becomes 30; an item type without a name entry keeps its count.
    if (type_name != nullptr && *type_name == kPotionTypeName) n *= kPotionFactor;
    emit(2, code, n);
  }
}

BossDropRoll Roll(const DataManager& registry, int mode) {
  BossDropRoll roll;
  Roll(registry, mode, [&roll](int type, int code, int count) {
    if (type == 0) {
      roll.gold_piles = count;
    } else {
      roll.drops.push_back({type, code, count});
    }
  });
  return roll;
}

}  // namespace boss_drop
}  // namespace dotori
