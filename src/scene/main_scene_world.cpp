#include "field/camera_state_dump.h"
#include "field/character_builder.h"
#include "field/field_map.h"
#include "field/field_names.h"
#include "field/mob_respawn_builder.h"
#include "items/player_equip_sprite_load.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_factory.h"

namespace dotori {

// The one map of the field, the boss arena and the time attack, with its camera and the mob
// spawner (which spawns only on the field).
void BuildMapArea(engine::Scene& scene) {
  BuildFieldMap(scene);
  RegisterCameraStateDump();
  BuildMobRespawn(scene);
}

// The character with its worn equipment; its on-screen controls are part of the HUD.
void BuildCharacterArea(engine::Scene& scene) {
  engine::GameObject& character = BuildCharacter(scene);
  engine::GameObject* body = character.FindChild(field_names::kModel);
  if (body == nullptr) return;
  const engine::SpriteRenderer* picture = body->GetComponent<engine::SpriteRenderer>();
  AddWornEquipment(character, *body, picture != nullptr ? picture->sortingOrder() : 0);
}

engine::GameObject& BuildCanvas(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject(paths::kCanvas);
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::UiRect>();
  // Later layers are drawn over earlier ones: the windows over the HUD, the dialogs over both.
  ui::Area(canvas, paths::kHudName);
  ui::Area(canvas, paths::kPopupsName);
  ui::Area(canvas, paths::kDialogsName);
  return canvas;
}

}  // namespace dotori
