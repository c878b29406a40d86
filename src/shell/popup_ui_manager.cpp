/*
 * Opens and closes the game's windows through object references, with a sound for most changes.
 * Many openings are refused while the character is dead, and a few also during a boss fight or
 * time attack. The order of siblings in the scene is the state that ties the methods together:
 * Show moves a window to the last place under its parent, and TopWindow reads that order back so
 * that Back can close the one in front.
 */
#include "shell/popup_ui_manager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "persistence/first_connection_manager.h"
#include "persistence/record_loss.h"
#include "platform/core/game_object.h"
#include "platform/input/actions.h"
#include "platform/ui/label.h"
#include "shell/audio_manager.h"
#include "shell/dialog_button_event.h"
#include "shell/game_manager.h"

namespace dotori {

// OnDestroy releases the instance too, so Release has to accept a second call for the same object.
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

void PopupUiManager::Update() {
  // A menu's cancel (the pad's B) closes it as Back does.
  if (engine::Actions::Pressed(engine::Action::Back) || engine::Actions::Pressed(engine::Action::Cancel)) Back();
}

void PopupUiManager::OnDestroy() { instance.Release(this); }

bool PopupUiManager::Alive() { return !GameManager::instance || GameManager::instance->player_life; }

bool PopupUiManager::OnField() { return !GameManager::boss_mode && !GameManager::time_attack_mode; }

void PopupUiManager::PlayPop(bool is_open) {
  if (AudioManager::instance) AudioManager::instance->PlayPopSound(is_open);
}

// Indices start at zero, so in a layer of 11 children the window moves to index 10. Calling this
// for a window already shown brings it to the front again.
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
  // Both conditions apply: a living character still gets no advertisement dialog during a boss
  // fight or time attack.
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

// Takes no Alive() check, which would refuse the panel once player_life is false.
void PopupUiManager::OpenDeath() { Show(death_popup); }

void PopupUiManager::OpenBossClear() {
  Show(boss_clear_button);
  if (AudioManager::instance) AudioManager::instance->PlayBuffSound();
}

void PopupUiManager::OpenMainDialog() {
  Show(main_dialog_popup);
  PlayPop(true);
}

// Changes the text only, so a caller follows it with OpenMainDialog. All messages share one label,
// and a new one replaces the text of a dialog still on screen.
void PopupUiManager::SetDialogMsg(const std::string& msg) {
  if (engine::Label* label = main_dialog_msg.Get()) label->SetText(msg);
}

void PopupUiManager::OpenReview() {
  Show(review_popup);
  PlayPop(true);
}

// Runs each closer whether or not its window is open. The message, review and quit dialogs, the
// death panel and the boss-clear button are left as they are.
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

void PopupUiManager::OpenQuitDialog() {
  Show(quit_dialog_popup);
  PlayPop(true);
}

void PopupUiManager::Back() {
  if (engine::GameObject* window = TopWindow()) {
    // The result is ignored on purpose of control flow: a window that refuses to close still ends
    // Back here, so the quit question isn't opened on top of it.
    CloseByBack(*window);
    return;
  }
  OpenQuitDialog();
}

// Finds the front window from the scene tree instead of keeping a list of opened ones, so it also
// sees windows activated without Show.
engine::GameObject* PopupUiManager::TopWindow() const {
  // The layers the windows live in, in drawing order: a later one is drawn over an earlier one.
  std::vector<engine::GameObject*> layers;
  // Three windows stand for their layers; the rest are found as siblings of these. A window under
  // some other parent would not be seen by Back. Layers shared by two of them are listed once.
  for (const engine::ObjectRef* ref : {&status_popup, &main_dialog_popup, &quit_dialog_popup}) {
    engine::GameObject* window = ref->Get();
    engine::GameObject* layer = window != nullptr ? window->parent() : nullptr;
    if (layer != nullptr && std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
  }
  // Sibling indices are comparable only between children of one parent, so the layers are expected
  // to sit side by side.
  std::sort(layers.begin(), layers.end(), [](const engine::GameObject* a, const engine::GameObject* b) {
    return a->SiblingIndex() < b->SiblingIndex();
  });
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    // A child keeps its own active flag under a hidden layer, so without this test an invisible
    // window could be taken for the top one.
    if (!(*layer)->activeInHierarchy()) continue;
    // Counts down from ChildCount() to 1 and reads i - 1, which keeps the unsigned counter from
    // wrapping: three children are visited as 2, 1, 0, and an empty layer is skipped.
    for (std::size_t i = (*layer)->ChildCount(); i > 0; --i) {
      engine::GameObject& child = (*layer)->Child(i - 1);
      if (child.activeSelf() && !child.IsRemoved()) return &child;
    }
  }
  return nullptr;
}

bool PopupUiManager::CloseByBack(engine::GameObject& window) {
  // Pairs a window's member with its close method. Member pointers hold no object, so one constant
  // table serves any manager. A new window with its own close method needs a row here, and the
  // array size raised, for Back to use that method.
  struct Closer {
    const engine::ObjectRef PopupUiManager::*window;
    void (PopupUiManager::*close)();
  };
  static constexpr std::array<Closer, 11> kClosers{{
      {&PopupUiManager::status_popup, &PopupUiManager::CloseStatus},
      {&PopupUiManager::boss_popup, &PopupUiManager::CloseBoss},
      {&PopupUiManager::map_popup, &PopupUiManager::CloseMapChange},
      {&PopupUiManager::shop_popup, &PopupUiManager::CloseShop},
      {&PopupUiManager::inventory_popup, &PopupUiManager::CloseInventory},
      {&PopupUiManager::enchant_popup, &PopupUiManager::CloseEnchant},
      {&PopupUiManager::setting_popup, &PopupUiManager::CloseSetting},
      {&PopupUiManager::skill_popup, &PopupUiManager::CloseSkill},
      {&PopupUiManager::ads_dialog_popup, &PopupUiManager::CloseAdsDialog},
      {&PopupUiManager::tutorial_popup, &PopupUiManager::CloseTutorial},
      {&PopupUiManager::guide_popup, &PopupUiManager::CloseGuide},
  }};
  for (const Closer& c : kClosers) {
    // Compares object identity. The window is a real object, so a reference that resolves to null
    // never matches.
    if ((this->*c.window).Get() == &window) {
      (this->*c.close)();
      return true;
    }
  }
  // The dialogs (the message, the review request, the quit question and the others) close
  // through their own button handler; anything else, such as the death panel, wants an answer.
  if (DialogButtonEvent* dialog = window.GetComponent<DialogButtonEvent>()) {
    dialog->CloseButton();
    return true;
  }
  return false;
}

}  // namespace dotori
