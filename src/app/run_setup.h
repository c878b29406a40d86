#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "app/script_player.h"
#include "platform/core/scene.h"
#include "platform/input/device_services.h"

namespace dotori::app {

inline constexpr float kHeadlessFrame = 1.0f / 60.0f;

// A run checked before anything is created on disk: the scene exists, the script reads.
struct RunPlan {
  std::string scene_name;
  std::optional<std::vector<ScriptLine>> script;
};

// The plan of a play run, or empty with a one-line reason in `error` (a bad command line: exit 2).
std::optional<RunPlan> PlanRun(const Options& options, std::string& error);
// The scene a run starts in: --scene, else the game's own scene, else the demo.
std::string StartScene(const Options& options);
// Seeds the random source (--seed, else the clock) and clears the input, for both runners.
void StartRun(const Options& options);
// The script's player, with its dumps, clicks and errors wired to the scene; `screenshot`
// receives the script's screenshot lines (only a window run has any).
std::unique_ptr<ScriptPlayer> MakeScriptPlayer(const RunPlan& plan, engine::Scene& scene,
                                               std::function<void(const std::string&)> screenshot);
// Exit code of a run whose script line failed or whose asked-for screenshot was not written.
inline constexpr int kScriptLineFailed = 3;

// The exit code of a run that played to its end: 3 when a script line failed, else 0.
int RunExitCode(const ScriptPlayer* script);
void PrintStateDump();
// The outbound links of this build, by key, for the device services.
engine::LinkTable GameLinkTable();

}  // namespace dotori::app
