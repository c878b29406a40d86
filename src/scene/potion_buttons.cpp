/*
 * Adds three item buttons to the bottom strip of the HUD: one for the potion and two for timed
 * buffs. ItemButton makes the shared look without a click action; the callers then add UsePotion
 * or BuffItem to the button object and connect its click. The potion's picture and count are also
 * handed to the GameUiManager on the status HUD, which therefore has to be built first.
 */
#include <string>

#include "field/buff_item.h"
#include "field/use_potion.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/growth_windows.h"
#include "scene/hud_layout.h"
#include "scene/main_scene_paths.h"
#include "scene/required_child.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_widgets.h"
#include "shell/game_ui_manager.h"

namespace dotori {
namespace {

// In the bottom strip after the magnet and rebirth buttons (item slots 2 to 4).
constexpr float kButtonSize = hud_bottom_row::kButtonSize;
constexpr float kTop = hud_layout::kBottomButtonTop;
// The potion takes slot 2 and the buffs the next two, 3 and 4.
constexpr int kPotionSlot = 2;
constexpr engine::Color kGageColor{80, 200, 255, 230};

engine::GameObject& ItemButton(engine::GameObject& hud, const char* name, float x, const std::string& icon_path,
                               const char* caption) {
  engine::GameObject& button = ui::Box(hud, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, kTop}, {kButtonSize, kButtonSize});
  // No action yet: the component that handles the click sits on this very button and can be added
  // only once the button exists.
  ui::AddButton(button, ui_art::kButton, "", 28, nullptr);
  // The icon stops 38 above the lower edge. The caption takes 2 to 30 and a buff's time bar 30 to
  // 38, so the three don't overlap.
  ui::AddImage(ui::Area(button, growth_paths::kItemIcon, 22.0f, 6.0f, 22.0f, 38.0f), icon_path).raycast_target = false;
  engine::GameObject& text =
      ui::Box(button, "Caption", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -2.0f}, {kButtonSize, 28.0f});
  ui::AddLabel(text, caption, 20).bold = true;
  return button;
}

void BuildBuffButton(engine::GameObject& hud, const char* name, float x, int code, const char* caption) {
  // The three zeros are fixed, so the code must have a single digit to give a four-digit picture
  // name: 7 would give Images/Item/0007.
  engine::GameObject& button = ItemButton(hud, name, x, "Images/Item/000" + std::to_string(code), caption);
  // The time left, as a bar along the bottom edge.
  engine::Image& gage = ui::AddImage(ui::Box(button, growth_paths::kBuffGage, {0.0f, 1.0f}, {0.0f, 1.0f},
                                             {8.0f, -30.0f}, {kButtonSize - 16.0f, 8.0f}),
                                     "", kGageColor);
  gage.fill_method = engine::Image::FillMethod::Horizontal;
  // Empty until BuffItem, which holds the ref, fills it.
  gage.SetFillAmount(0.0f);
  gage.raycast_target = false;
  BuffItem& buff = button.AddComponent<BuffItem>();
  buff.gage_img = gage.RefAs(&gage);
  // Counts on ui::AddButton having put an Image and a Button on the object.
  engine::Image* face = button.GetComponent<engine::Image>();
  buff.button_img = face->RefAs(face);
  button.GetComponent<engine::Button>()->onClick.AddListener(ui::Call(buff, &BuffItem::BuffClick));
}

}  // namespace

void BuildPotionAndBuffButtons(engine::GameObject& hud) {
  engine::GameObject& potion = ItemButton(hud, growth_paths::kPotionSlot, hud_bottom_row::ItemButtonLeft(kPotionSlot),
                                            "Images/Item/0000", "포션 D");
  engine::GameObject& count =
      ui::Box(potion, growth_paths::kPotionCount, {1.0f, 0.0f}, {1.0f, 0.0f}, {-6.0f, 4.0f}, {80.0f, 30.0f});
  engine::Label& count_text = ui::AddLabel(count, "", 24, engine::HorizontalAlign::Right);
  count_text.bold = true;
  count_text.outline = 2;
  // The HUD keeps the registered potion's picture and count here.
  engine::GameObject* status = hud.FindChild(paths::kStatusHud);
  // Without a status HUD or its manager the link is skipped and the button still works, but
  // nothing here fills its count.
  if (GameUiManager* figures = status != nullptr ? status->GetComponent<GameUiManager>() : nullptr) {
    // ItemButton answers only the button, so the icon is looked up by name; RequiredChild stops
    // the game if that name changes.
    engine::Image* icon = RequiredChild(potion, growth_paths::kItemIcon).GetComponent<engine::Image>();
    figures->potion_img[0] = icon->RefAs(icon);
    figures->potion_count[0] = count_text.RefAs(&count_text);
  }
  UsePotion& use = potion.AddComponent<UsePotion>();
  potion.GetComponent<engine::Button>()->onClick.AddListener(ui::Call(use, &UsePotion::ClickPotion));
  BuildBuffButton(hud, BuffItem::kDropButtonName, hud_bottom_row::ItemButtonLeft(kPotionSlot + 1),
                  BuffItem::BUFF_CODE01, "드롭 x3");
  BuildBuffButton(hud, BuffItem::kExpButtonName, hud_bottom_row::ItemButtonLeft(kPotionSlot + 2),
                  BuffItem::BUFF_CODE02, "경험치 x3");
}

}  // namespace dotori
