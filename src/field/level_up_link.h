#pragma once

namespace dotori {

class LevelUpManager;

// Connects the mobs' LevelUp to the level-up manager. The manager belongs to the growth
// subsystem, which sits below the field, so the field connects it instead of it listening.
void ListenForLevelUp(LevelUpManager& level_up);

}  // namespace dotori
