#pragma once

#include "app/options.h"
#include "app/run_setup.h"

namespace dotori::app {

// Runs the game in a window until the player quits (or --seconds of game time pass, or the
// script has played out). Returns the process exit code.
int RunWindow(const Options& options, const RunPlan& plan);

}  // namespace dotori::app
