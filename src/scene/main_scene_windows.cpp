/*
 * Builds the windows of the main scene under the canvas's popups layer and records each in
 * PopupUiManager. Most builders here make a frame with a title and a close callback, then let a
 * content function fill it; BuildWindows stores the ref of the window they return. The canvas must
 * already have its popups and dialogs layers, and the popup manager must exist. Guide buttons come
 * after the windows they are attached to, because they are reached through the stored refs.
 */
#include <functional>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/growth_windows.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/required_child.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "shell/popup_binding.h"
#include "shell/guide_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

constexpr engine::Vec2 kFeatureWindowSize{1280.0f, 820.0f};
constexpr engine::Vec2 kSmallWindowSize{900.0f, 560.0f};
// Wider than the others for the tutorial's 1056 wide picture with a 160 wide page button on either
// side, 1376 in all.
constexpr engine::Vec2 kTutorialWindowSize{1500.0f, 960.0f};
// The random box's guide button, right of the inventory's own.
constexpr float kRandomBoxGuideLeft = 166.0f;
// An alpha of 170 out of 255 darkens the scene by two thirds and leaves it visible.
constexpr engine::Color kDeathShade{0, 0, 0, 170};

// One builder per window. Each window's own issue fills its "Content" area.

engine::GameObject& BuildStatusWindow(engine::GameObject& popups) {
  // CallPopups is given just the member function, no manager, so a builder needs nothing but the
  // popups layer. The frame name comes from paths, where other code can look the window up by the
  // same constant.
  engine::GameObject& window = BuildWindowFrame(popups, paths::kStatusPopup, "캐릭터 정보", kFeatureWindowSize,
                                                CallPopups(&PopupUiManager::CloseStatus));
  BuildStatusContent(window);
  return window;
}

engine::GameObject& BuildBossWindow(engine::GameObject& popups) {
  return BuildWindowFrame(popups, paths::kBossPopup, "보스", kFeatureWindowSize, CallPopups(&PopupUiManager::CloseBoss));
}

engine::GameObject& BuildMapWindow(engine::GameObject& popups) {
  engine::GameObject& window = BuildWindowFrame(popups, paths::kMapPopup, "사냥터 선택", kFeatureWindowSize,
                                                CallPopups(&PopupUiManager::CloseMapChange));
  BuildMapChange(window);
  return window;
}

engine::GameObject& BuildShopWindow(engine::GameObject& popups) {
  engine::GameObject& window =
      BuildWindowFrame(popups, paths::kShopPopup, "상점", kFeatureWindowSize, CallPopups(&PopupUiManager::CloseShop));
  BuildShopContent(window);
  return window;
}

engine::GameObject& BuildSettingWindow(engine::GameObject& popups) {
  engine::GameObject& window = BuildWindowFrame(popups, paths::kSettingPopup, "설정", kFeatureWindowSize,
                                                CallPopups(&PopupUiManager::CloseSetting));
  // Has to follow the frame: it looks up the frame's content area, and through the window's
  // parents it also adds the reset dialog to the dialogs layer.
  BuildSettingChoices(window);
  return window;
}

engine::GameObject& BuildSkillWindow(engine::GameObject& popups) {
  engine::GameObject& window =
      BuildWindowFrame(popups, paths::kSkillPopup, "스킬", kFeatureWindowSize, CallPopups(&PopupUiManager::CloseSkill));
  BuildSkillContent(window);
  return window;
}

engine::GameObject& BuildAdsDialog(engine::GameObject& popups) {
  engine::GameObject& window = BuildWindowFrame(popups, paths::kAdsDialogPopup, "광고 보상", kSmallWindowSize,
                                                CallPopups(&PopupUiManager::CloseAdsDialog));
  ui::Text(WindowContent(window), paths::kMessage, "광고를 끝까지 보면\n드롭율 포션 또는 경험치 포션 3개를 드려요!", 36)
      .color = ui_art::kInk;
  return window;
}

engine::GameObject& BuildTutorialWindow(engine::GameObject& popups) {
  engine::GameObject& window = BuildWindowFrame(popups, paths::kTutorialPopup, "튜토리얼", kTutorialWindowSize,
                                                CallPopups(&PopupUiManager::CloseTutorial));
  BuildTutorialPages(window);
  return window;
}

// Each guide page is opened from the window it explains.
void AddGuideButtons(PopupUiManager& popup, GuideManager& guide) {
  constexpr const char* kCaption = "도움말";
  // The refs are dereferenced untested, so the status, boss, map, inventory and enchant windows
  // must have been stored in the manager before this runs. The last argument is the guide page, 0
  // to 5, and must match the order of the guide's pages.
  AddGuideButton(*popup.status_popup.Get(), paths::kGuideButton, kCaption, 0.0f, guide, 0);
  AddGuideButton(*popup.boss_popup.Get(), paths::kGuideButton, kCaption, 0.0f, guide, 1);
  AddGuideButton(*popup.map_popup.Get(), paths::kGuideButton, kCaption, 0.0f, guide, 2);
  AddGuideButton(*popup.inventory_popup.Get(), paths::kGuideButton, kCaption, 0.0f, guide, 3);
  AddGuideButton(*popup.enchant_popup.Get(), paths::kGuideButton, kCaption, 0.0f, guide, 4);
  // The second button in the inventory window, so it needs its own name and an offset of 166 to
  // stand clear of the one at 0.
  AddGuideButton(*popup.inventory_popup.Get(), paths::kRandomBoxGuideButton, "랜덤박스", kRandomBoxGuideLeft, guide, 5);
}

// Covers the whole screen; the revival choices go in its content.
engine::GameObject& BuildDeathPanel(engine::GameObject& popups) {
  // Made without BuildWindowFrame, so it gets no close callback here; title and content area are
  // built by hand under the names in paths.
  engine::GameObject& panel = ui::Area(popups, paths::kDeathPopup);
  ui::AddImage(panel, "", kDeathShade);
  // The pivot is the lower edge, so the title ends 120 above the middle of the screen. The content
  // below hangs from its upper edge at 80 above the middle, which leaves 40 between them.
  engine::GameObject& title = ui::Box(panel, paths::kTitle, {0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, -120.0f}, {1200.0f, 120.0f});
  ui::AddLabel(title, "캐릭터가 사망했습니다", 64).bold = true;
  ui::Box(panel, paths::kContent, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, -80.0f}, {1200.0f, 400.0f});
  // Runs after the content box exists, since the choices are put into it.
  BuildDeathChoices(panel);
  panel.SetActive(false);
  return panel;
}

}  // namespace

void BuildWindows(engine::GameObject& canvas, MainSceneManagers& managers) {
  // Stops the game if the canvas has no popups layer, so BuildCanvas must have run.
  engine::GameObject& popups = RequiredChild(canvas, paths::kPopupsName);
  PopupUiManager& popup = *managers.popup_ui_manager;
  popup.status_popup = BuildStatusWindow(popups).Ref();
  popup.boss_popup = BuildBossWindow(popups).Ref();
  popup.map_popup = BuildMapWindow(popups).Ref();
  popup.shop_popup = BuildShopWindow(popups).Ref();
  popup.inventory_popup = BuildInventoryWindow(popups).Ref();
  popup.enchant_popup = BuildEnchantWindow(popups).Ref();
  popup.setting_popup = BuildSettingWindow(popups).Ref();
  popup.skill_popup = BuildSkillWindow(popups).Ref();
  popup.ads_dialog_popup = BuildAdsDialog(popups).Ref();
  popup.tutorial_popup = BuildTutorialWindow(popups).Ref();
  // This builder answers the manager and not the window; the window is the object the manager sits
  // on.
  GuideManager& guide = BuildGuideWindow(popups);
  popup.guide_popup = guide.gameObject().Ref();
  AddGuideButtons(popup, guide);
  // The last child of the popups layer, so its shade lies over the windows built before it.
  popup.death_popup = BuildDeathPanel(popups).Ref();
  // By now the settings window has already put its reset dialog in this same layer; these dialogs
  // come after it.
  BuildDialogs(RequiredChild(canvas, paths::kDialogsName), managers);
}

}  // namespace dotori
