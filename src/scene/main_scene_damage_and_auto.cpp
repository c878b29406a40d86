#include "field/damage_floating_manager.h"
#include "field/damage_floating_state_dump.h"
#include "field/field_names.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scene/main_scene_areas.h"

namespace dotori {

void BuildDamageNumbers(engine::Scene& scene) {
  DamageFloatingManager::RegisterTemplates();
  RegisterDamageFloatingStateDump();
  scene.BeginBuild();
  engine::GameObject& folder = scene.CreateObject(field_names::kDamageFloatingFolder);
  auto& manager = scene.CreateObject("DamageFloatingManager").AddComponent<DamageFloatingManager>();
  manager.damage_floating_folder = folder.Ref();
  scene.EndBuild();
}

}  // namespace dotori
