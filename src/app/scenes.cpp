/*
 * Registers the game's scenes by name and finds where a scripted click should land on the canvas.
 */
#include "app/scenes.h"

#include "app/demo/demo_scene.h"
#include "app/run_setup.h"
#include "platform/core/templates.h"
#include "platform/ui/ui_rect.h"
#include "scene/main_scene.h"
#include "shell/build_config.h"

namespace dotori::app {

// The static flag makes repeated calls harmless; PlanRun calls this before looking up a name.
void RegisterScenes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::SceneBuilders::Register(kDemoSceneName, BuildDemoScene);
  RegisterMainScene();
}

// A missing or inactive object, or one without a UiRect, gives nullopt, which the script player
// counts as a failed line. A rectangle at x 100 with width 50 is pressed at x 125.
std::optional<engine::Vec2> LocateOnCanvas(engine::Scene& scene, std::string_view target) {
  engine::GameObject* object = scene.Find(target);
  if (object == nullptr || !object->activeInHierarchy()) return std::nullopt;
  const auto* rect = object->GetComponent<engine::UiRect>();
  if (rect == nullptr) return std::nullopt;
  const engine::RectF r = rect->CanvasRect();
  return engine::Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace dotori::app

namespace dotori::app {

engine::LinkTable GameLinkTable() { return build_config::OutboundLinks(); }

}  // namespace dotori::app
