#pragma once

#include "platform/physics/rigidbody_2d.h"

namespace dotori {

// The fifteen mob templates "Mob/mob01".."Mob/mob15", registered with the engine's templates
// once at start. A mob is:
// - its root, tagged "Mob": a body on the Mob layer (the character's attack areas touch it),
//   a rigid body, and MobController, MobHit and MobHpBar;
// - "model": the kind's pictures and animation;
// - "hp": the HP bar's frame, hidden until the first hit, and its "gage_fill";
// - "attack": the trigger area with MobAttackCollider that hurts the character.
void RegisterMobTemplates();

// The kind of body that mobs built from now on walk with: a particle (kept out of Box2D's solver,
// the game's own), or Box2D's dynamic body for comparing the two.
void SetMobBodyType(engine::BodyType type);
engine::BodyType MobBodyType();

inline constexpr int kMobKindCount = 15;

}  // namespace dotori
