#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace dotori {

// Throws a dead boss's whole reward onto the floor where it fell: the mode's gold piles, then
// every equipment and item that wins its boss-drop roll and is allowed in the mode. Listens to
// BossController::BossItemDrop while it is enabled.
class BossItemDrop : public engine::Component {
 public:
  static constexpr int kGold = 0;
  static constexpr int kEquipment = 1;
  static constexpr int kItem = 2;

  engine::ObjectRef drop_folder;
  std::string drop_template;
  int drop_gold_count = 0;

  BossItemDrop();

  void BossDrop(engine::Vec2 drop_position);
  void GenerateItem(int type, int item_code, engine::Vec2 drop_position, int reward_gold);
};

}  // namespace dotori
