#pragma once

#include "platform/nrbf/graph.h"

namespace engine::nrbf::testing {

// The four save records described with the builder, with the members of the game's record
// types in declared order and some content in them: the player, an inventory of `pieces`
// equipment pieces (each with its potential and enchant records) and `items` item stacks,
// the play counters, and a skill map of `skills` skills.
Graph PlayerRecord();
Graph InventoryRecord(int pieces, int items);
Graph CountersRecord();
Graph SkillRecord(int skills);

}  // namespace engine::nrbf::testing
