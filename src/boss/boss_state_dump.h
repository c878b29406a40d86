#pragma once

namespace dotori {

// Adds the "boss" section to the state dump: the cool-downs, the boss of a boss fight with its
// HP and phase, the obstacles falling, and the time attack's stage, record and time left.
void RegisterBossStateDump();

}  // namespace dotori
