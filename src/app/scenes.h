#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "shell/scene_names.h"

namespace dotori::app {

inline constexpr const char* kDemoSceneName = "Demo";

// Registers every scene and object template the game has.
void RegisterScenes();
// The canvas point a scripted click on `target` presses: the centre of its widget rectangle.
std::optional<engine::Vec2> LocateOnCanvas(engine::Scene& scene, std::string_view target);

}  // namespace dotori::app
