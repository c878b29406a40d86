#pragma once

#include "app/options.h"
#include "app/run_setup.h"

namespace dotori::app {

// Runs the scene without a window or sound at a fixed 60 frames a second of game time, as fast
// as the machine allows. Returns the process exit code.
int RunHeadless(const Options& options, const RunPlan& plan);

}  // namespace dotori::app
