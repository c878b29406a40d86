/*
 * Builds the inside of the shop window: page buttons over a grid of goods on the left, and gold,
 * the selected item and the purchase button on the right. BuildShopContent registers the slot
 * template, adds the ShopManager and lets BuildGoods and BuildSelection store refs to their parts
 * in it. The grid is left empty here; the manager gets the template's name to make slots from.
 * Button presses go to the manager, while a tap on a slot goes to that slot's own SelectItemSlot.
 */
#include <string>

#include "items/shop_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scene/growth_windows.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "scene/window_widgets.h"
#include "shell/select_item_slot.h"

namespace dotori {
namespace {

constexpr engine::Vec2 kCellSize{185.0f, 150.0f};
constexpr float kCellGap = 10.0f;
// Four cells of 185 with three gaps of 10 take 770, inside the list's width of 790.
constexpr int kColumns = 4;
constexpr float kSideLeft = 810.0f;
// Text on the dark slot pictures.
constexpr engine::Color kOnSlot{250, 244, 228, 255};
constexpr float kSideWidth = 406.0f;
constexpr float kTabHeight = 70.0f;

// A goods slot: the picture in a frame, the name and the price; a tap selects it.
void BuildShopSlot(engine::GameObject& slot) {
  slot.AddComponent<engine::UiRect>();
  SelectItemSlot& select = slot.AddComponent<SelectItemSlot>();
  ui::AddButton(slot, ui_art::kSlot, "", 20, ui::Call(select, &SelectItemSlot::SelectSlot));
  engine::GameObject& holder = ui::Box(slot, "PictureFrame", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {64.0f, 64.0f});
  ui::Area(holder, "Back");
  // The picture lets taps through to the slot's button.
  ui::AddImage(ui::Area(holder, "Picture"), "").raycast_target = false;
  engine::Label& name = ui::InkText(slot, "Name", "", 18, {4.0f, 72.0f}, {kCellSize.x - 8.0f, 46.0f});
  name.horizontal = engine::HorizontalAlign::Center;
  name.color = kOnSlot;
  engine::Label& price = ui::InkText(slot, "Price", "", 22, {4.0f, 118.0f}, {kCellSize.x - 8.0f, 28.0f});
  price.horizontal = engine::HorizontalAlign::Center;
  price.color = kOnSlot;
  price.bold = true;
}

void BuildGoods(engine::GameObject& content, ShopManager& shop) {
  for (int page = ShopManager::kPotionPage; page <= ShopManager::kEnchantPage; ++page) {
    // Page numbers count from 1: page 2 starts at 200, which leaves 10 after the 190 wide first
    // button.
    const float x = static_cast<float>(page - 1) * 200.0f;
    ui::SmallButton(content, growth_paths::kPageButtonPrefix + std::to_string(page),
                    page == ShopManager::kPotionPage ? "포션" : "강화 아이템", {x, 0.0f}, {190.0f, kTabHeight - 10.0f},
                    ui::Call(shop, &ShopManager::SelectPageButton, page));
  }
  // The list is 606 high. Three rows of cells take 470; a fourth would end at 630, past the lower
  // edge.
  engine::GameObject& goods = ui::Box(content, growth_paths::kGoodsList, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kTabHeight},
                                      {kSideLeft - 20.0f, 676.0f - kTabHeight});
  engine::GridLayout& grid = goods.AddComponent<engine::GridLayout>();
  grid.cell_size = kCellSize;
  grid.spacing = {kCellGap, kCellGap};
  grid.columns = kColumns;
  grid.fit_size = false;
  // The folder and the single entry of shop_list are the same object.
  shop.content_folder = goods.Ref();
  shop.shop_list.push_back(goods.Ref());
  shop.slot_template = growth_paths::kShopSlotTemplate;
}

void BuildSelection(engine::GameObject& content, ShopManager& shop) {
  engine::Label& gold = ui::InkText(content, growth_paths::kGold, "", 32, {kSideLeft, 0.0f}, {kSideWidth, 48.0f});
  gold.horizontal = engine::HorizontalAlign::Right;
  gold.bold = true;
  shop.gold_text = gold.RefAs(&gold);
  engine::Label& name =
      ui::InkText(content, growth_paths::kSelectName, "", 34, {kSideLeft, 60.0f}, {kSideWidth, 52.0f});
  name.bold = true;
  shop.select_item_name = name.RefAs(&name);
  engine::Label& explain =
      ui::InkText(content, growth_paths::kSelectExplain, "", 26, {kSideLeft, 120.0f}, {kSideWidth, 380.0f});
  explain.vertical = engine::VerticalAlign::Top;
  shop.select_item_explain = explain.RefAs(&explain);
  ui::SmallButton(content, growth_paths::kPurchaseButton, "구매", {kSideLeft, 560.0f}, {kSideWidth, 96.0f},
                  ui::Call(shop, &ShopManager::PurchaseButton));
  engine::GameObject* dialog = nullptr;
  // WindowDialog answers the text and hands the dialog object back through the pointer, so it must
  // run before dialog is used below.
  engine::Label& text = ui::WindowDialog(content, growth_paths::kShopDialog, "", &dialog);
  shop.dialog = dialog->Ref();
  shop.dialog_text = text.RefAs(&text);
}

}  // namespace

void BuildShopContent(engine::GameObject& window) {
  // The name must be the one BuildGoods puts in slot_template, or the manager would ask for a
  // template nobody registered.
  engine::Templates::Register(growth_paths::kShopSlotTemplate, BuildShopSlot);
  ShopManager& shop = window.AddComponent<ShopManager>();
  engine::GameObject& content = WindowContent(window);
  BuildGoods(content, shop);
  BuildSelection(content, shop);
  // Focus starts on the goods list if the window has a FocusScope. The list is looked up without a
  // test, so this has to come after BuildGoods.
  if (auto* scope = window.GetComponent<engine::FocusScope>())
    scope->first_focus = content.FindChild(growth_paths::kGoodsList)->Ref();
}

}  // namespace dotori
