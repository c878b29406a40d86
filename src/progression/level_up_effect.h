#pragma once

namespace dotori {

// The level-up effect's template: a burst of light that plays once over the character and
// removes itself.
inline constexpr const char* kLevelUpEffect = "Effect/levelup";

void RegisterLevelUpEffect();

}  // namespace dotori
