#pragma once

namespace dotori::boss_paths {

// The boss window's buttons, in its content: "BossChoice0".."BossChoice4" the boss modes,
// "BossChoice5" the time attack, then the enter button.
inline constexpr const char* kChoicePrefix = "BossChoice";
inline constexpr const char* kEnterButton = "EnterButton";

// The boss map's display, under the HUD: the HP gauge (its "Fill"), the fight's clock and the
// time attack's stage.
inline constexpr const char* kBossGage = "BossGage";
inline constexpr const char* kBossCount = "BossCount";
inline constexpr const char* kBossRound = "BossRound";

}  // namespace dotori::boss_paths
