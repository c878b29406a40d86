/*
 * Closes a time-attack run: the record is settled first, then the run flag is cleared, and only
 * then is everything saved and the main scene requested.
 */
#include "boss/time_attack_end.h"

#include "persistence/prefs_database.h"
#include "platform/core/scene.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

namespace dotori {

int TimeAttackRecordAfter(int stage, int record) { return stage >= record ? stage : record; }

void EndTimeAttack(engine::Scene& scene) {
  // If either singleton is absent, the stored record is left as it was.
  if (GameManager::instance && PrefsDatabase::instance) {
    PrefsDatabase::instance->time_attack_record =
        TimeAttackRecordAfter(GameManager::instance->time_attack_stage, PrefsDatabase::instance->time_attack_record);
  }
  GameManager::time_attack_mode = false;
  if (GameManager::instance) GameManager::instance->SaveAllData();
  scene.RequestLoad(kMainScene);
}

}  // namespace dotori
