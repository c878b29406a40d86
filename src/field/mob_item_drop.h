#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace dotori {

// Turns a kill on the field into drops: a coin of the kill's gold and the random rolls of every
// piece of equipment and every item of the catalogs. One per field scene; listens to the mobs'
// ItemDrop and GoldDrop while it is enabled.
class MobItemDrop : public engine::Component {
 public:
  // GenerateItem's kinds of drop.
  static constexpr int kCoin = 0;
  static constexpr int kEquipment = 1;
  static constexpr int kItem = 2;
  // Rolls are drawn from [0, ROLL_RANGE); catalog rates are weights out of it.
  static constexpr int ROLL_RANGE = 10000;
  // Total LUK worth one more unit of the drop multiplier.
  static constexpr float LUK_PER_RATE = 400.0f;
  // Equipment drops from the map's level down to this many levels below it (excluded).
  static constexpr int LEVEL_BAND = 30;

  engine::ObjectRef drop_folder;
  std::string drop_template;

  MobItemDrop();

  void GoldDrop(engine::Vec2 drop_position, int reward_gold);
  void RandomDrop(engine::Vec2 drop_position, float mob_drop_rate);
  void GenerateItem(int type, int item_code, engine::Vec2 drop_position, int reward_gold);

  // The coin picture 1 to 5 for an amount of gold.
  static int CoinPicture(int reward_gold);
  // The picture of a drop, or "" when its kind has none.
  static std::string DropSprite(int type, int item_code);
};

}  // namespace dotori
