#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "shell/main_scene_areas.h"
#include "shell/main_scene_paths.h"
#include "shell/ui_factory.h"

namespace dotori {
namespace {

constexpr engine::Color kFieldSky{120, 176, 222, 255};

}  // namespace

// The field's builders take this area over: the floor, the platforms, the spawner and the
// camera that follows the character. Until then the field is an empty sky.
void BuildMapArea(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<engine::Camera2D>().SetBackgroundColor(kFieldSky);
  scene.CreateObject("Map");
}

// The field's builders take this area over: the character and its controls.
void BuildCharacterArea(engine::Scene& /*scene*/) {}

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
