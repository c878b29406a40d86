/*
 * Drives the visible side of a time-attack run: it schedules the target, counts the time down on a
 * label and mirrors the target's HP in a gauge. The HP arrives through
 * TimeAttackController::HpGage, while the stage number is read from GameManager in Update. This
 * class ends the run on time-out; clearing the last stage ends it from the controller.
 */
#include "boss/time_attack_ui.h"

#include "boss/boss_clock.h"
#include "boss/boss_names.h"
#include "boss/time_attack_controller.h"
#include "boss/time_attack_end.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

void Show(const engine::ObjectRef& object) {
  if (engine::GameObject* o = object.Get()) o->SetActive(true);
}

}  // namespace

TimeAttackUi::TimeAttackUi() : target_template(boss_names::kTimeAttackTarget) {
  Listen(TimeAttackController::HpGage,
         [this](std::int64_t total_hp, std::int64_t remain_hp) { ShowHpGage(total_hp, remain_hp); });
}

void TimeAttackUi::Start() { Init(); }

void TimeAttackUi::Init() {
  // Scheduled in any mode; GenerateBoss checks the flag when it fires, so a run that ended sooner
  // gets no target.
  Invoke([this] { GenerateBoss(); }, kTargetDelay);
  if (!GameManager::time_attack_mode) return;
  if (engine::Label* count = boss_count_text.Get()) count->gameObject().SetActive(true);
  if (PopupUiManager::instance) PopupUiManager::instance->OpenBossClear();
}

void TimeAttackUi::GenerateBoss() {
  if (!GameManager::time_attack_mode) return;
  // The gauge and the round label appear with the target, whereas the clock has been visible since
  // Init.
  scene().Instantiate(target_template, mob_folder.Get(), boss_names::kTargetPosition);
  Show(boss_gage);
  if (engine::Label* round = boss_round_text.Get()) round->gameObject().SetActive(true);
}

void TimeAttackUi::Update() {
  if (!GameManager::time_attack_mode || ended_) return;
  elapsed_ += static_cast<double>(engine::Time::DeltaTime());
  // The subtraction is done in double and narrowed last: 90.5 seconds gone leaves 509.5.
  time = static_cast<float>(static_cast<double>(kRunSeconds) - elapsed_);
  if (engine::Label* count = boss_count_text.Get()) count->SetText(BossClockText(time));
  if (engine::Label* round = boss_round_text.Get(); round != nullptr && GameManager::instance) {
    round->SetText(std::to_string(GameManager::instance->time_attack_stage) + " R");
  }
  if (time <= 0.0f) {
    // Once: the reload comes at the end of this frame.
    ended_ = true;
    EndTimeAttack(scene());
  }
}

void TimeAttackUi::ShowHpGage(std::int64_t total_hp, std::int64_t remain_hp) {
  if (engine::Image* fill = hp_fill.Get()) {
    // Rounding 64-bit HP to float costs only low digits, which a fill ratio does not show; 150 of
    // 300 gives 0.5.
    fill->SetFillAmount(static_cast<float>(remain_hp) / static_cast<float>(total_hp));
  }
}

}  // namespace dotori
