#pragma once

namespace dotori {

// The level-up effect's template: big "LEVEL UP" letters that play once over the character and
// remove themselves.
inline constexpr const char* kLevelUpEffect = "Effect/levelup";

void RegisterLevelUpEffect();

}  // namespace dotori
