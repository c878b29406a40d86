#pragma once

namespace dotori {

// Adds the "game" section to the state dump: the run, the hunted kind and level, the character's
// flags and which windows are shown.
void RegisterShellStateDump();

}  // namespace dotori
