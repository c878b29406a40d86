/*
 * Runs the scene side of a boss fight. Start fixes the minion template from the field's mob index
 * and schedules the boss, which then appears in the mob folder together with its gauge. Two events
 * declared on BossController drive the gauge fill and the minion waves, while Update advances the
 * clock label. GameManager::boss_mode gates both the spawn and the clock.
 */
#include "boss/boss_respawn.h"

#include "boss/boss_clock.h"
#include "boss/boss_controller.h"
#include "boss/boss_names.h"
#include "field/field_mob_data.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/zero_padded.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

namespace dotori {

BossRespawn::BossRespawn() : boss_object(boss_names::kBossTemplate) {
  Listen(BossController::HpGage, [this](int total_hp, int remain_hp) { ShowHpGage(total_hp, remain_hp); });
  Listen(BossController::MobGen, [this](engine::Vec2 pos) { MobGen(pos); });
}

void BossRespawn::Start() {
  // The minions are the field's kind of mob, at the level the boss sets as it calls them.
  const std::string mob = "Mob/mob" + engine::ZeroPadded(FieldMobIndex(), 2);
  mob_object = {mob, mob, mob};
  Init();
}

void BossRespawn::Init() {
  // Scheduled whatever the mode is; GenerateBoss tests boss_mode again when the delay is over, so
  // a fight left before then brings out no boss.
  Invoke([this] { GenerateBoss(); }, kBossDelay);
  if (!GameManager::boss_mode) return;
  if (engine::Label* count = boss_count_text.Get()) count->gameObject().SetActive(true);
}

void BossRespawn::GenerateBoss() {
  if (!GameManager::boss_mode) return;
  scene().Instantiate(boss_object, mob_folder.Get(), boss_names::kBossPosition);
  if (engine::GameObject* gage = boss_gage.Get()) gage->SetActive(true);
  if (GameManager::instance) GameManager::instance->boss_life = true;
}

void BossRespawn::MobGen(engine::Vec2 pos) {
  for (std::size_t i = 0; i < kMinionCount; ++i) {
    // Indexes 0, 1 and 2 give offsets -1, 0 and 1, which centres the wave on pos.
    const float dx = static_cast<float>(i) - 1.0f;
    scene().Instantiate(mob_object[i], mob_folder.Get(), {pos.x + dx, pos.y});
  }
}

void BossRespawn::ShowHpGage(int total_hp, int remain_hp) {
  if (engine::Image* fill = hp_fill.Get()) {
    // The casts come before the division because integers would give 0 for anything below full:
    // 250 of 1000 has to give 0.25.
    fill->SetFillAmount(static_cast<float>(remain_hp) / static_cast<float>(total_hp));
  }
}

void BossRespawn::Update() {
  if (!GameManager::boss_mode) return;
  elapsed_ += static_cast<double>(engine::Time::DeltaTime());
  time = static_cast<float>(elapsed_);
  if (engine::Label* count = boss_count_text.Get()) count->SetText(BossClockText(time));
}

void BossRespawn::BossExitButton() {
  // With the flag down, Update and a GenerateBoss still pending return early until the scene is
  // replaced.
  GameManager::boss_mode = false;
  GameManager::time_attack_mode = false;
  if (GameManager::instance) GameManager::instance->SaveAllData();
  scene().RequestLoad(kMainScene);
}

}  // namespace dotori
