#pragma once

namespace engine {
class Scene;
}

namespace dotori {

inline constexpr const char* kMainScene = "MainScene";

// Registers "MainScene", built in code by BuildMainScene; the window and headless runs share it.
void RegisterMainScene();
// The whole main scene, one builder per area of the layout.
void BuildMainScene(engine::Scene& scene);

}  // namespace dotori
