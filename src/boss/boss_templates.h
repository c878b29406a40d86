#pragma once

namespace dotori {

// Registers the boss map's templates: the boss in its mode's look and its fall, the three falling
// obstacles, the time-attack target, and the obstacles' effects "Effect/effect01".."04", each of which plays once and goes.
void RegisterBossTemplates();

}  // namespace dotori
