#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace dotori::boss_names {

// Templates of the boss map, by resource path; an object made from one carries the path's last
// part as its name ("obstacle01"), which is how the obstacles are told apart.
inline constexpr const char* kBossTemplate = "Boss/boss";
inline constexpr const char* kObstacle01 = "Boss/obstacle01";
inline constexpr const char* kObstacle02 = "Boss/obstacle02";
inline constexpr const char* kObstacle03 = "Boss/obstacle03";
inline constexpr const char* kTimeAttackTarget = "TimeAttack/target";
// The boss's fall, left where it died: its own object, since the boss goes in the killing hit.
inline constexpr const char* kBossDeath = "Boss/boss_death";

// Each mode's boss has a look of its own, bigger and better armed the harder the mode: the
// animation table "Boss/boss0".."Boss/boss4", with the states Idle, Run, Hit and Die.
inline std::string BossLook(int mode) { return "Boss/boss" + std::to_string(mode); }
inline constexpr const char* kBossDeathState = "Die";
// Long enough for the fall's five frames and a moment lying there.
inline constexpr float kBossDeathSeconds = 1.0f;

// The bodies of the boss and the time-attack target, and where they come out: standing on the
// floor (its top at y = -3.8), right of the middle.
inline constexpr engine::Vec2 kBossBody{2.0f, 3.0f};
inline constexpr engine::Vec2 kTargetBody{1.4f, 2.8f};
inline constexpr engine::Vec2 kBossPosition{3.0f, -3.8f + kBossBody.y * 0.5f};
inline constexpr engine::Vec2 kTargetPosition{3.0f, -3.8f + kTargetBody.y * 0.5f};

// Where the obstacles start falling: above the top of the view.
inline constexpr float kObstacleStartY = 6.5f;

// Scene objects of the boss map.
inline constexpr const char* kObstacleFolder = "Obstacle Folder";
inline constexpr const char* kBossManager = "BossManager";
inline constexpr const char* kBossRespawn = "BossRespawn";
inline constexpr const char* kBossItemDrop = "BossItemDrop";
inline constexpr const char* kTimeAttackUi = "TimeAttackUi";

inline std::string TemplateName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace dotori::boss_names
