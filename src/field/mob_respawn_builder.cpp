/*
 * Registers the mob and hit effect templates before adding the component to its new object, so
 * they are in place before the spawner can run.
 */
#include "field/mob_respawn_builder.h"

#include "field/hit_effect_templates.h"
#include "field/mob_respawn.h"
#include "field/mob_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace dotori {

engine::GameObject& BuildMobRespawn(engine::Scene& scene) {
  RegisterMobTemplates();
  RegisterHitEffectTemplates();
  engine::GameObject& object = scene.CreateObject("MobRespawn");
  object.AddComponent<MobRespawn>();
  return object;
}

}  // namespace dotori
