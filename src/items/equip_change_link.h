#pragma once

namespace dotori {

class CalculateStat;

// Connects the inventory's EquipChange to the stat aggregation. The aggregation belongs to the
// growth subsystem, which sits below the items, so the items connect it instead of it listening.
void ListenForEquipChange(CalculateStat& calculate_stat);

}  // namespace dotori
