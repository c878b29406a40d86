#pragma once

#include <functional>
#include <vector>

namespace dotori {

class DataManager;

// What one boss kill throws on the floor, rolled before any object is made: the gold piles, then
// every catalog entry that won its roll with its number of copies, in catalog order.
struct BossDropRoll {
  struct Drop {
    int type = 0;  // 0 gold piles, 1 equipment, 2 item (as GenerateItem's kinds)
    int code = 0;
    int count = 0;
  };

  int gold_piles = 0;
  std::vector<Drop> drops;

  // How many copies of `code` the roll throws (0 when it lost or drops none).
  int CountOf(int code) const;
};

namespace boss_drop {

// Every gold pile is worth this much, whatever the mode.
inline constexpr int kPileGold = 1000;
// The coin picture of a pile.
inline constexpr int kPileCoin = 5;
// A won potion drops this many times the copy count.
inline constexpr int kPotionFactor = 10;

// Half-open ranges [low, high) of the mode's gold piles and of a won scroll's, book's or
// potion's copies.
struct Range {
  int low;
  int high;
};
Range GoldPiles(int mode);
Range Copies(int mode);

// One winner of the roll: `count` drops of `code` of kind `type` (gold: the pile count, code
// the coin picture).
using Emit = std::function<void(int type, int code, int count)>;
// The whole roll of a kill in boss mode `mode` (0..4) over the registry's catalogs, each winner
// handed on as soon as it is drawn: the gold piles, then the equipment and the items in catalog
// order.
void Roll(const DataManager& registry, int mode, const Emit& emit);
// The same roll, collected.
BossDropRoll Roll(const DataManager& registry, int mode);

}  // namespace boss_drop
}  // namespace dotori
