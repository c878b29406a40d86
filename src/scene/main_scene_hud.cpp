#include <array>
#include <functional>
#include <string>

#include "field/field_names.h"
#include "field/player_controls_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/zero_padded.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scene/growth_windows.h"
#include "scene/hud_button_art.h"
#include "scene/hud_layout.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/required_child.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "shell/game_manager.h"
#include "shell/popup_binding.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

namespace layout = hud_layout;
// The menu row's buttons are short: a small picture over a small caption.
constexpr int kMenuCaptionFont = 18;
constexpr float kMenuPictureShare = 0.46f;
// Inside the attack button's golden rim; its key sits over the glint by the sword's hilt, so the
// two do not read as one mark.
constexpr float kAttackPictureInset = 24.0f;
constexpr float kAttackKeyInset = 31.0f;
constexpr int kMapInfoFont = 24;
// Over the light sky.
constexpr int kTextOutline = 3;

struct MenuButton {
  const char* name;
  const char* caption;
  const char* picture;
  void (PopupUiManager::*open)();
};

// Left to right along the top-right corner.
constexpr std::array<MenuButton, 8> kMenuButtons{{
    {paths::kStatusButton, "능력치", hud_art::kStatus, &PopupUiManager::OpenStatus},
    {paths::kInventoryButton, "인벤토리", hud_art::kInventory, &PopupUiManager::OpenInventory},
    {paths::kSkillButton, "스킬", hud_art::kSkill, &PopupUiManager::OpenSkill},
    {paths::kShopButton, "상점", hud_art::kShop, &PopupUiManager::OpenShop},
    {paths::kBossButton, "보스", hud_art::kBoss, &PopupUiManager::OpenBoss},
    {paths::kMapButton, "사냥터", hud_art::kMap, &PopupUiManager::OpenMapChange},
    {paths::kAdsButton, "광고", hud_art::kAds, &PopupUiManager::OpenAdsDialog},
    {paths::kSettingButton, "설정", hud_art::kSetting, &PopupUiManager::OpenSetting},
}};

void BuildMenuButtons(engine::GameObject& hud) {
  static_assert(kMenuButtons.size() == 8, "the menu row's width counts eight buttons");
  const engine::Vec2 row_size{layout::kMenuRowWidth, layout::kMenuButtonSize.y};
  engine::GameObject& row = ui::Box(hud, paths::kMenuButtonsName, {1.0f, 0.0f}, {1.0f, 0.0f},
                                    {-layout::kEdgeMargin, layout::kTopMargin}, row_size);
  float x = 0.0f;
  for (const MenuButton& entry : kMenuButtons) {
    engine::GameObject& button =
        ui::Box(row, entry.name, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, 0.0f}, layout::kMenuButtonSize);
    ui::AddButton(button, ui_art::kButton, "", kMenuCaptionFont, CallPopups(entry.open));
    AddPictureAndCaption(button, entry.picture, entry.caption, kMenuCaptionFont, kMenuPictureShare);
    x += layout::kMenuButtonSize.x + layout::kMenuButtonGap;
  }
}

// The fighting buttons: the sword on the attack button, and the key that presses each.
void DecorateFieldControls(engine::GameObject& hud) {
  engine::GameObject* controls = hud.FindChild(field_names::kPlayerControls);
  if (controls == nullptr) return;
  if (engine::GameObject* attack = controls->FindChild(field_names::kAttackButton)) {
    AddPicture(*attack, hud_art::kAttack, kAttackPictureInset);
    AddKeyHint(*attack, "A", kAttackKeyInset);
  }
  for (int i = 1; i <= 3; ++i) {
    const std::string name = field_names::kSkillButtonPrefix + engine::ZeroPadded(i, 2);
    if (engine::GameObject* skill = controls->FindChild(name)) AddKeyHint(*skill, std::to_string(i));
  }
}

}  // namespace

void BuildHud(engine::GameObject& canvas, MainSceneManagers& managers) {
  engine::GameObject& hud = RequiredChild(canvas, paths::kHudName);
  BuildMenuButtons(hud);
  BuildPlayerStatusHud(hud, managers);
  BuildPlayerControls(hud);
  DecorateFieldControls(hud);
  BuildAutoPlay(hud);
  BuildPotionAndBuffButtons(hud);

  // Below the menu row, right-aligned: which field or boss this run is.
  engine::GameObject& map_info = ui::Box(hud, paths::kMapInfoName, {1.0f, 0.0f}, {1.0f, 0.0f},
                                         {-layout::kEdgeMargin, layout::kUnderMenuTop}, layout::kMapInfoSize);
  engine::Label& map_info_text =
      ui::AddLabel(map_info, "", kMapInfoFont, engine::HorizontalAlign::Right, engine::VerticalAlign::Top);
  map_info_text.bold = true;
  map_info_text.outline = kTextOutline;
  managers.game_manager->map_info_text = map_info_text.RefAs(&map_info_text);

  // Shown by the popup manager when a boss is cleared or a time attack starts; the boss window
  // binds its exit.
  engine::GameObject& boss_clear = ui::Box(hud, paths::kBossClearButton, {0.0f, 0.0f}, {0.0f, 0.0f},
                                           {layout::kBossExitLeft, layout::kBottomButtonTop}, layout::kBossExitSize);
  ui::AddButton(boss_clear, ui_art::kButton, "사냥터로 나가기", 32, nullptr);
  boss_clear.SetActive(false);
  managers.popup_ui_manager->boss_clear_button = boss_clear.Ref();
}

}  // namespace dotori
