#pragma once

#include <string>

namespace dotori::scenario {

// A new player's hunting, as input script text: walk a little, swing four times, then jump ahead
// (onto a platform when there is one), or drop down through the platform underfoot, or walk on;
// swing four times more. The direction turns every second round. Swings come 0.6 s apart: an
// attack area that has just hit rests 0.5 s, so faster presses only waste swings.
inline std::string HuntingRound(int round) {
  const std::string way = (round / 2) % 2 == 0 ? "Left" : "Right";
  std::string s = "hold " + way + "\nwait 1.0\nrelease " + way + "\n";
  for (int k = 0; k < 4; ++k) s += "press A\nwait 0.6\n";
  switch (round % 3) {
    case 1: s += "hold " + way + "\nwait 0.3\npress Space\nwait 0.9\nrelease " + way + "\n"; break;
    case 2: s += "hold Down\nwait 0.1\npress Space\nwait 0.2\nrelease Down\nwait 0.9\n"; break;
    default: s += "hold " + way + "\nwait 1.2\nrelease " + way + "\n"; break;
  }
  for (int k = 0; k < 4; ++k) s += "press A\nwait 0.6\n";
  return s;
}

// How long one round lasts in game time.
inline constexpr double kHuntingRoundSeconds = 7.0;

// A first launch: the tutorial is closed at once and the update gift taken when it shows (the
// game's clock starts when the tutorial goes).
inline constexpr const char* kFirstLaunchScript =
    "wait 0.5\nclick Canvas/Popups/TutorialPopup/CloseButton\nwait 5.3\nclick Canvas/Dialogs/UpdateDialog/OkButton\n"
    "wait 0.2\n";

// The whole run for the executable: the first launch, then rounds for `seconds`.
inline std::string HuntingScript(double seconds) {
  std::string s = kFirstLaunchScript;
  double t = 6.0;
  for (int round = 0; t < seconds; ++round, t += kHuntingRoundSeconds) s += HuntingRound(round);
  return s;
}

}  // namespace dotori::scenario
