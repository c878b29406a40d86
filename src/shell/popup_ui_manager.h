#pragma once

#include <string>

#include "data/single_instance.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class GameObject;
class Label;
}

namespace dotori {

// The one place that shows and hides the game's windows. Each open plays the window-open sound
// and each close the window-close sound, except where noted; opening one window never closes
// another, only the character's death closes them all.
//
// Back (Escape, the pad's Back, a phone's back button) closes the top-most window as its own
// close button would; with no window open it asks whether to quit. Windows that want an answer
// (the death panel, a save that cannot be read) stay until they get one.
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
  // The quit question Back asks when no window is open.
  engine::ObjectRef quit_dialog_popup;

  PopupUiManager() = default;
  ~PopupUiManager() override;

  void Awake() override;
  void Update() override;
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
  void OpenQuitDialog();
  // What Back does: close the top-most window, or ask whether to quit.
  void Back();

 private:
  // The character is alive (true while there is no game state yet).
  static bool Alive();
  // Neither a boss fight nor a time attack.
  static bool OnField();
  static void PlayPop(bool is_open);
  // Shows a window on top of the others.
  static void Show(const engine::ObjectRef& window);
  static void Hide(const engine::ObjectRef& window);
  // The shown window drawn over the others, or nullptr.
  engine::GameObject* TopWindow() const;
  // Closes `window` as its close button does; false for a window that wants an answer.
  bool CloseByBack(engine::GameObject& window);
};

}  // namespace dotori
