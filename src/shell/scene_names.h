#pragma once

namespace dotori {

// The one scene of the game; every change of run reloads it.
inline constexpr const char* kMainScene = "MainScene";

}  // namespace dotori
