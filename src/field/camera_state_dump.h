#pragma once

namespace dotori {

// Adds a "view" section to the state dump: where the camera looks and where the character stands,
// so a run's screenshot can be read against the world.
void RegisterCameraStateDump();

}  // namespace dotori
