/*
 * Counts the seconds since each boss mode's last clear, derives the locks from them, and turns a
 * choice in the boss window into a run. BossWindow tells the manager when it is shown, which
 * clears the choice; BossTypeButton then records one, and EnterBossButton either reports the
 * remaining wait or sets GameManager's static mode fields, saves and requests the main scene.
 */
#include "boss/boss_manager.h"

#include <string>

#include "persistence/prefs_database.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/label.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"
#include "shell/scene_names.h"

namespace dotori {

void BossManager::Update() {
  PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) return;
  // The counters keep growing past BOSS_COOL; a boss's death sets its mode's back to zero.
  for (int mode = 0; mode < boss_cool_down::kModeCount; ++mode) {
    boss_cool_down::BossWaitTime(*prefs, mode) += engine::Time::DeltaTime();
  }
  RefreshLocks();
}

void BossManager::RefreshLocks() {
  const PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) return;
  for (int mode = 0; mode < boss_cool_down::kModeCount; ++mode) {
    // A counter of exactly BOSS_COOL opens the mode.
    boss_lock[static_cast<std::size_t>(mode)] =
        boss_cool_down::BossWaitTime(*prefs, mode) < static_cast<float>(BOSS_COOL);
  }
}

void BossManager::PaintLabels() {
  // With kNoChoice no index matches, so the labels all turn grey.
  for (int i = 0; i < kChoiceCount; ++i) {
    if (engine::Label* label = button_text[static_cast<std::size_t>(i)].Get()) {
      label->color = i == select_boss_index ? kSelected : kNotSelected;
    }
  }
}

void BossManager::OnWindowShown() {
  select_boss_index = kNoChoice;
  PaintLabels();
  // The locks follow the counters as the window appears, before any frame of it has run.
  RefreshLocks();
}

void BossManager::BossTypeButton(int index) {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
  select_boss_index = index;
  PaintLabels();
}

void BossManager::EnterBossButton() {
  const int choice = select_boss_index;
  // The time attack's index 5 lies beyond the five locks, so it is not held back here.
  if (choice >= 0 && choice < boss_cool_down::kModeCount && boss_lock[static_cast<std::size_t>(choice)]) {
    if (PrefsDatabase* prefs = PrefsDatabase::instance.get(); prefs != nullptr && PopupUiManager::instance) {
      // A counter of 3000 gives 10 minutes; at 3550 the mode is still locked though the message
      // says 0.
      const int minutes = boss_cool_down::RemainingMinutes(boss_cool_down::BossWaitTime(*prefs, choice));
      PopupUiManager::instance->SetDialogMsg("보스 입장가능한 시간까지 " + std::to_string(minutes) + "분 남음");
      PopupUiManager::instance->OpenMainDialog();
    }
    return;
  }
  if (choice == kNoChoice) {
    if (AudioManager::instance) AudioManager::instance->PlayClickSound();
    return;
  }
  // A choice outside the six buttons names no run.
  if (choice < 0 || choice >= kChoiceCount) return;
  if (AudioManager::instance) AudioManager::instance->PlayPopSound(true);
  if (choice == kTimeAttack) {
    GameManager::time_attack_mode = true;
  } else {
    GameManager::boss_mode = true;
    GameManager::boss_index = choice;
  }
  // The mode fields are set before the save and the scene request, so both run with the choice in
  // place.
  if (GameManager::instance) GameManager::instance->SaveAllData();
  scene().RequestLoad(kMainScene);
}

void BossWindow::OnEnable() {
  if (BossManager* manager = boss_manager.Get()) manager->OnWindowShown();
}

}  // namespace dotori
