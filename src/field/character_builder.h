#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dotori {

// The character "Player" (tag "Player") on the floor at the map's centre: its body and capsule,
// the animated "model", the ground sensor, the attack areas and its components
// (PlayerController, PlayerAttackCollider, PlayerHit, PlayerSpriteBlink). The camera built by
// the map, when there is one, follows it.
engine::GameObject& BuildCharacter(engine::Scene& scene);

}  // namespace dotori
