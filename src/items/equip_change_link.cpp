#include "items/equip_change_link.h"

#include "items/inventory_manager.h"
#include "progression/calculate_stat.h"

namespace dotori {

void ListenForEquipChange(CalculateStat& calculate_stat) {
  // The binding belongs to the aggregation, so it goes when the aggregation goes.
  calculate_stat.Listen(InventoryManager::EquipChange, [&calculate_stat] { calculate_stat.SumAllStat(); });
}

}  // namespace dotori
