#pragma once

#include <string>

#include "data/single_instance.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Label;
}

namespace dotori {

// The one place that shows and hides the game's windows. Each open plays the window-open sound
// and each close the window-close sound, except where noted; opening one window never closes
// another, only the character's death closes them all.
class PopupUiManager : public engine::Component {
 public:
  static inline SingleInstance<PopupUiManager> instance;

  engine::ObjectRef status_popup;
  engine::ObjectRef boss_popup;
  engine::ObjectRef map_popup;
  engine::ObjectRef shop_popup;
  engine::ObjectRef inventory_popup;
  engine::ObjectRef enchant_popup;
  engine::ObjectRef setting_popup;
  engine::ObjectRef skill_popup;
  engine::ObjectRef death_popup;
  engine::ObjectRef boss_clear_button;
  engine::ObjectRef tutorial_popup;
  engine::ObjectRef guide_popup;
  engine::ObjectRef main_dialog_popup;
  engine::ComponentRef<engine::Label> main_dialog_msg;
  engine::ObjectRef review_popup;
  engine::ObjectRef ads_dialog_popup;

  PopupUiManager() = default;
  ~PopupUiManager() override;

  void Awake() override;
  void OnDestroy() override;

  void OpenStatus();
  void CloseStatus();
  void OpenBoss();
  void CloseBoss();
  void OpenMapChange();
  void CloseMapChange();
  void OpenShop();
  void CloseShop();
  void OpenInventory();
  void CloseInventory();
  void OpenEnchant();
  void CloseEnchant();
  void OpenSetting();
  void CloseSetting();
  void OpenSkill();
  void CloseSkill();
  void OpenAdsDialog();
  void CloseAdsDialog();
  void OpenTutorial();
  void CloseTutorial();
  void OpenGuide();
  void CloseGuide();
  void OpenDeath();
  void OpenBossClear();
  void OpenMainDialog();
  void SetDialogMsg(const std::string& msg);
  void OpenReview();
  void AllPopupDown();

 private:
  // The character is alive (true while there is no game state yet).
  static bool Alive();
  // Neither a boss fight nor a time attack.
  static bool OnField();
  static void PlayPop(bool is_open);
  // Shows a window on top of the others.
  static void Show(const engine::ObjectRef& window);
  static void Hide(const engine::ObjectRef& window);
};

}  // namespace dotori
