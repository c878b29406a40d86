#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "app/run_setup.h"
#include "platform/sdl/sdl_frontend.h"

namespace dotori::app {

// The game's window with its drawing, sound and input, opened before the save is touched so a
// run that cannot show a window leaves nothing behind. nullptr with a one-line reason.
std::unique_ptr<engine::SdlFrontend> OpenGameWindow(const Options& options, std::string& error);
// Runs the game in the window until the player quits (or --seconds of game time pass, or the
// script has played out). Returns the process exit code.
int RunWindow(engine::SdlFrontend& frontend, const Options& options, const RunPlan& plan);

}  // namespace dotori::app
