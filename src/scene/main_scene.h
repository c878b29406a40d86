#pragma once

#include "shell/scene_names.h"

namespace engine {
class Scene;
}

namespace dotori {

// Registers "MainScene", built in code by BuildMainScene; the window and headless runs share it.
void RegisterMainScene();
// The whole main scene, one builder per area of the layout.
void BuildMainScene(engine::Scene& scene);

}  // namespace dotori
