#pragma once

#include "app/options.h"

namespace dotori::app {

// Runs the game in an SDL window until the player quits (or --seconds of game time pass).
int RunWindow(const Options& options);

}  // namespace dotori::app
