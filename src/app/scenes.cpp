#include "app/scenes.h"

#include "app/run_setup.h"
#include "platform/core/templates.h"

namespace dotori::app {

void RegisterScenes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::SceneBuilders::Register(kDemoSceneName, [](engine::Scene&) {});
}

std::optional<engine::Vec2> LocateOnCanvas(engine::Scene& scene, std::string_view target) {
  engine::GameObject* object = scene.Find(target);
  if (object == nullptr) return std::nullopt;
  return std::nullopt;
}

}  // namespace dotori::app

namespace dotori::app {

engine::LinkTable GameLinkTable() { return {}; }

}  // namespace dotori::app
