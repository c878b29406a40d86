#pragma once

namespace engine {
class GameObject;
}

namespace dotori {

// Auto-play's detection zone under the character: a trigger just inside the basic swing's reach
// ahead of it, carrying AutoModeAttack. Hidden until auto-play is switched on.
engine::GameObject& BuildAutoAttackZone(engine::GameObject& player);

}  // namespace dotori
