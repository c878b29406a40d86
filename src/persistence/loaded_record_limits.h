#pragma once

#include <cstdint>

#include "data/inventory_data.h"
#include "data/player_data.h"

namespace dotori {

// A stored record can hold figures the game never writes (an edited or damaged save). Loading
// brings them inside the limits the game keeps, so later arithmetic stays in range; each figure
// changed is logged.

// Every figure through its own set operation, in field order; then a level of at least 1 (the
// experience table starts there) and a slot count between the starting 12 and `max_slot_count`.
void KeepLoadedFiguresInRange(PlayerData& player, std::int32_t max_slot_count);

// A worn index naming no piece of the list means nothing worn of that type.
void KeepWornIndexesValid(InventoryData& inventory);

}  // namespace dotori
