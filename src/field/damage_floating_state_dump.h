#pragma once

namespace dotori {

// The "damage_numbers" section of --dump-state: the numbers floating now, as the player reads
// them ("1205", "miss"), with whose they are and where.
void RegisterDamageFloatingStateDump();

}  // namespace dotori
