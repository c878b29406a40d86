/*
 * Builds the JSON snapshot of the boss modes: saved values from the prefs database first, then
 * live objects looked up in the current scene. Each part is written only if its source exists, so
 * a missing key means "not there now" and not zero.
 */
#include "boss/boss_state_dump.h"

#include <nlohmann/json.hpp>

#include "boss/boss_controller.h"
#include "boss/boss_cool_down.h"
#include "boss/boss_names.h"
#include "boss/time_attack_controller.h"
#include "boss/time_attack_ui.h"
#include "field/field_names.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"

namespace dotori {
namespace {

nlohmann::json BossSection() {
  // Starts as JSON null and turns into an object with the first key written; with neither prefs
  // nor a scene the section stays null.
  nlohmann::json out;
  if (const PrefsDatabase* prefs = PrefsDatabase::instance.get()) {
    nlohmann::json counters = nlohmann::json::array();
    for (int mode = 0; mode < boss_cool_down::kModeCount; ++mode) {
      counters.push_back(boss_cool_down::BossWaitTime(*prefs, mode));
    }
    out["boss_wait_times"] = counters;
    out["time_attack_record"] = prefs->time_attack_record;
  }
  const engine::Scene* scene = engine::Scene::Current();
  // The saved values gathered so far are still returned when no scene is loaded.
  if (scene == nullptr) return out;
  const engine::GameObject* mobs = scene->Find(field_names::kMobFolder);
  if (const BossController* boss = mobs != nullptr ? mobs->GetComponentInChildren<BossController>() : nullptr) {
    // remain_hp is a static of BossController, while the other values belong to the boss that was
    // found.
    out["boss"] = {{"remain_hp", BossController::remain_hp},
                   {"boss_phase", boss->boss_phase},
                   {"motion_index", boss->motion_index},
                   {"x", boss->gameObject().position().x}};
  }
  if (const engine::GameObject* obstacles = scene->Find(boss_names::kObstacleFolder)) {
    out["obstacles"] = obstacles->ChildCount();
  }
  if (const TimeAttackController* target =
          mobs != nullptr ? mobs->GetComponentInChildren<TimeAttackController>() : nullptr) {
    // The controller counts stages from 0, so its first stage is reported as 1 and its last as 80.
    out["time_attack_target"] = {{"stage", target->stage + 1}, {"remain_hp", target->remain_hp}};
  }
  if (const engine::GameObject* ui = scene->Find(boss_names::kTimeAttackUi)) {
    if (const auto* time_attack = ui->GetComponent<TimeAttackUi>()) out["time_attack_time"] = time_attack->time;
  }
  return out;
}

}  // namespace

void RegisterBossStateDump() { engine::StateDump::Register("boss", BossSection); }

}  // namespace dotori
