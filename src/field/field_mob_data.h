#pragma once

#include "data/mob_default_data.h"
#include "data/mob_level_data.h"

namespace dotori {

// The kind and the strength step the field hunts: the entry of GameManager's mob_index in the
// registry's kind table and a copy of the row at its mob_level_index. An index that no catalog
// holds (a damaged stored setting) is logged once and read as the record's defaults, so it can
// never stop the game.
MobDefaultData FieldMobKind();
MobLevelData FieldMobLevel();

// The hunted kind's code, 1 without a game manager.
int FieldMobIndex();

}  // namespace dotori
