#pragma once

namespace dotori {

// The "drops" section of --dump-state: what lies on the ground, by object name and position.
void RegisterDropStateDump();

}  // namespace dotori
