#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/script_player.h"
#include "platform/input/device_services.h"

namespace dotori::app {

inline constexpr float kHeadlessFrame = 1.0f / 60.0f;

// What both runners do before the first frame: seed, scene registration, the script.
struct RunSetup {
  std::string scene_name;
  std::unique_ptr<ScriptPlayer> script;
  std::string error;  // set when the run cannot start
};

RunSetup PrepareRun(const Options& options, ScriptPlayer::Hooks hooks);
// The scene a run starts in: --scene, else the game's own scene, else the demo.
std::string StartScene(const Options& options);
void PrintStateDump();
// The outbound links of this build, by key, for the device services.
engine::LinkTable GameLinkTable();

}  // namespace dotori::app
