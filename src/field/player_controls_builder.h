#pragma once

namespace engine {
class GameObject;
}

namespace dotori {

// The character's on-screen controls under the HUD: the floating joystick over the lower left,
// the jump button, the attack button and the three skill buttons at the lower right, the last
// four with their cool-down shade. Binds them to the scene's character ("Player"), so build the character first.
engine::GameObject& BuildPlayerControls(engine::GameObject& hud);

}  // namespace dotori
