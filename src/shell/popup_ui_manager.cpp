#include "shell/popup_ui_manager.h"

#include "persistence/first_connection_manager.h"
#include "persistence/record_loss.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"

namespace dotori {

PopupUiManager::~PopupUiManager() { instance.Release(this); }

void PopupUiManager::Awake() {
  instance.Replace(this);
  // A first launch opens the tutorial.
  Listen(FirstConnectionManager::OpenTutorial, [this] { OpenTutorial(); });
  // Records found missing at load: the player learns where the old save was copied.
  Listen(RecordLoss::Found, [this] {
    SetDialogMsg(RecordLoss::Message());
    OpenMainDialog();
  });
}

void PopupUiManager::OnDestroy() { instance.Release(this); }

bool PopupUiManager::Alive() { return !GameManager::instance || GameManager::instance->player_life; }

bool PopupUiManager::OnField() { return !GameManager::boss_mode && !GameManager::time_attack_mode; }

void PopupUiManager::PlayPop(bool is_open) {
  if (AudioManager::instance) AudioManager::instance->PlayPopSound(is_open);
}

void PopupUiManager::Show(const engine::ObjectRef& window) {
  engine::GameObject* object = window.Get();
  if (object == nullptr) return;
  // The window opened last is drawn over the others and catches the pointer first.
  if (engine::GameObject* parent = object->parent()) object->SetSiblingIndex(parent->ChildCount() - 1);
  object->SetActive(true);
}

void PopupUiManager::Hide(const engine::ObjectRef& window) {
  if (engine::GameObject* object = window.Get()) object->SetActive(false);
}

void PopupUiManager::OpenStatus() {
  if (!Alive()) return;
  Show(status_popup);
  PlayPop(true);
}

void PopupUiManager::CloseStatus() {
  Hide(status_popup);
  PlayPop(false);
}

void PopupUiManager::OpenBoss() {
  if (!Alive() || !OnField()) return;
  Show(boss_popup);
  PlayPop(true);
}

void PopupUiManager::CloseBoss() {
  Hide(boss_popup);
  PlayPop(false);
}

void PopupUiManager::OpenMapChange() {
  if (!Alive() || !OnField()) return;
  Show(map_popup);
  PlayPop(true);
}

void PopupUiManager::CloseMapChange() {
  Hide(map_popup);
  PlayPop(false);
}

void PopupUiManager::OpenShop() {
  if (!Alive()) return;
  Show(shop_popup);
  PlayPop(true);
}

void PopupUiManager::CloseShop() {
  Hide(shop_popup);
  PlayPop(false);
}

void PopupUiManager::OpenInventory() {
  if (!Alive()) return;
  Show(inventory_popup);
  PlayPop(true);
}

void PopupUiManager::CloseInventory() {
  Hide(inventory_popup);
  PlayPop(false);
}

void PopupUiManager::OpenEnchant() {
  if (!Alive()) return;
  Show(enchant_popup);
  PlayPop(true);
}

void PopupUiManager::CloseEnchant() {
  Hide(enchant_popup);
  PlayPop(false);
}

void PopupUiManager::OpenSetting() {
  if (!Alive()) return;
  Show(setting_popup);
  PlayPop(true);
}

void PopupUiManager::CloseSetting() {
  Hide(setting_popup);
  PlayPop(false);
}

void PopupUiManager::OpenSkill() {
  if (!Alive()) return;
  Show(skill_popup);
  PlayPop(true);
}

void PopupUiManager::CloseSkill() {
  Hide(skill_popup);
  PlayPop(false);
}

void PopupUiManager::OpenAdsDialog() {
  if (!Alive() || !OnField()) return;
  Show(ads_dialog_popup);
  PlayPop(true);
}

void PopupUiManager::CloseAdsDialog() { Hide(ads_dialog_popup); }

void PopupUiManager::OpenTutorial() { Show(tutorial_popup); }

void PopupUiManager::CloseTutorial() {
  Hide(tutorial_popup);
  PlayPop(false);
}

void PopupUiManager::OpenGuide() {
  Show(guide_popup);
  PlayPop(true);
}

void PopupUiManager::CloseGuide() {
  Hide(guide_popup);
  PlayPop(false);
}

void PopupUiManager::OpenDeath() { Show(death_popup); }

void PopupUiManager::OpenBossClear() {
  Show(boss_clear_button);
  if (AudioManager::instance) AudioManager::instance->PlayBuffSound();
}

void PopupUiManager::OpenMainDialog() {
  Show(main_dialog_popup);
  PlayPop(true);
}

void PopupUiManager::SetDialogMsg(const std::string& msg) {
  if (engine::Label* label = main_dialog_msg.Get()) label->SetText(msg);
}

void PopupUiManager::OpenReview() {
  Show(review_popup);
  PlayPop(true);
}

void PopupUiManager::AllPopupDown() {
  CloseStatus();
  CloseBoss();
  CloseMapChange();
  CloseShop();
  CloseSkill();
  CloseInventory();
  CloseEnchant();
  CloseSetting();
  CloseTutorial();
  CloseGuide();
  CloseAdsDialog();
}

}  // namespace dotori
