#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A whole number in decimal with at least `digits` digits, zero-filled on the left, the way the
// resource names are written ("Mob/mob03", "Images/Item/0001"): 3 with two is "03", 12345 with
// four is "12345", -5 with two is "-05".
std::string ZeroPadded(std::int64_t value, int digits);

}  // namespace engine
