/*
 * Answers the boss's obstacle event by drawing a kind for the mode and dropping that template at a
 * random x above the view. Modes without obstacles yield -1 and place nothing.
 */
#include "boss/boss_obstacle.h"

#include "boss/boss_controller.h"
#include "boss/boss_names.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace dotori {

void BossObstacle::Awake() {
  obstacle_object = {boss_names::kObstacle01, boss_names::kObstacle02, boss_names::kObstacle03};
  Listen(BossController::GenObstacle, [this](int phase) { RandomGenObstacle(phase); });
}

int BossObstacle::DrawKind(int mode) {
  if (mode == 2) return engine::Random::Range(0, 2);
  if (mode == 3 || mode == 4) {
    const int kind = engine::Random::Range(0, 3);
    // The second draw makes kind 2 rare: 1/3 × 1/3 = 1/9, leaving 4/9 each for kinds 0 and 1.
    return kind == 2 ? engine::Random::Range(0, 3) : kind;
  }
  return -1;
}

void BossObstacle::RandomGenObstacle(int /*phase*/) {
  const int kind = DrawKind(BossController::Mode());
  if (kind < 0) return;
  const float x = engine::Random::Range(-kSpread, kSpread);
  const std::string& path = obstacle_object[static_cast<std::size_t>(kind)];
  engine::GameObject& obstacle = scene().Instantiate(path, obstacle_folder.Get(), {x, boss_names::kObstacleStartY});
  obstacle.SetName(boss_names::TemplateName(path));
}

}  // namespace dotori
