#pragma once

#include <string>

namespace dotori {

// A fight's clock as the boss map shows it: whole minutes, then the whole seconds of the minute
// with two digits ("1분 15초" at 75.3 seconds).
std::string BossClockText(float seconds);

}  // namespace dotori
