#include "field/character_builder.h"
#include "field/field_map.h"
#include "field/mob_respawn_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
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
  BuildMobRespawn(scene);
}

// The character; its on-screen controls are part of the HUD.
void BuildCharacterArea(engine::Scene& scene) { BuildCharacter(scene); }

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
