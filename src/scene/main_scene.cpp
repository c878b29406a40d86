/*
 * Assembles the main scene by running the area builders in a fixed order, and registers that
 * builder under the scene's name.
 */
#include "scene/main_scene.h"

#include "boss/boss_state_dump.h"
#include "platform/core/templates.h"
#include "scene/main_scene_areas.h"
#include "shell/shell_state_dump.h"

namespace dotori {

void BuildMainScene(engine::Scene& scene) {
  MainSceneManagers managers = BuildManagers(scene);
  BuildMapArea(scene);
  BuildCharacterArea(scene);
  BuildDropsAndLevelUp(scene);
  BuildDamageNumbers(scene);
  engine::GameObject& canvas = BuildCanvas(scene);
  BuildHud(canvas, managers);
  BuildWindows(canvas, managers);
  BuildRewardedAds(scene, canvas, managers);
  // Needs the HUD and the boss window already on the canvas, because it finds both by name.
  BuildBossArea(scene, canvas, managers);
  BuildLoadingPanel(canvas);
}

void RegisterMainScene() {
  engine::SceneBuilders::Register(kMainScene, BuildMainScene);
  RegisterShellStateDump();
  RegisterBossStateDump();
}

}  // namespace dotori
