#include "field/level_up_link.h"

#include "field/mob_hit.h"
#include "progression/level_up_manager.h"

namespace dotori {

void ListenForLevelUp(LevelUpManager& level_up) {
  // The binding belongs to the manager, so it goes when the manager goes.
  level_up.Listen(MobHit::LevelUp, [&level_up] { level_up.LevelUp(); });
}

}  // namespace dotori
