/*
 * Builds the inventory window and returns it: tabs and a scrolling slot grid on the left, the
 * selected item's name, stats and buttons on the right, and the sell, alert and random box panels
 * over them. The window carries an InventoryManager and a RandomBox; the builders fill their
 * fields with references to the new objects, and the buttons call back into them. Each handler
 * that calls a component resolves its reference at the press, so a press after the component is
 * gone does nothing. The two components share one alert dialog, which must exist before RandomBox
 * gets it.
 */
#include <memory>

#include "data/data_manager.h"
#include "items/inventory_manager.h"
#include "items/item_slot_template.h"
#include "items/random_box.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_rect.h"
#include "scene/growth_windows.h"
#include "scene/effect_panels.h"
#include "scene/item_window_paths.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/scrolled_text_height.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "shell/popup_binding.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kWindowSize{1280.0f, 820.0f};
// The content area is 1216 x 676: the slot grid on the left, the selection on the right.
constexpr int kColumns = 6;
constexpr float kCellSpacing = 8.0f;
constexpr float kGridPadding = 8.0f;
// Six cells, the five gaps between them and the padding on both sides: 6 * kItemSlotSize + 40 +
// 16. The slot list, the bulk sale button and the selection panel take their horizontal places
// from this, so larger slots leave a narrower selection panel.
constexpr float kGridWidth = kColumns * kItemSlotSize + (kColumns - 1) * kCellSpacing + 2 * kGridPadding;
constexpr float kTabHeight = 72.0f;
constexpr float kPanelLeft = kGridWidth + 24.0f;
// Three columns with gaps of 8 need 3 * 116 + 2 * 8 = 364, so at least that much of the 1216 must
// remain to the right of kPanelLeft.
constexpr float kButtonWidth = 116.0f;
constexpr float kButtonHeight = 64.0f;
constexpr int kButtonFont = 26;
constexpr const char* kEmptySlotPicture = "Images/UI/slot_empty";
constexpr engine::Color kSlotListShade{59, 38, 48, 40};
constexpr engine::Color kModalShade{0, 0, 0, 150};
constexpr engine::Color kInfoGround{43, 31, 38, 235};

// A text button; `on_click` runs the operation.
engine::Button& TextButton(GameObject& parent, const char* name, const char* caption, Vec2 anchor, Vec2 pivot,
                           Vec2 position, Vec2 size, std::function<void()> on_click) {
  GameObject& object = ui::Box(parent, name, anchor, pivot, position, size);
  return ui::AddButton(object, ui_art::kButton, caption, kButtonFont, std::move(on_click));
}

// The lookup is dereferenced at once, so the button must have a child named "Text" that carries a
// label.
engine::Label& Caption(GameObject& button) { return *button.FindChild("Text")->GetComponent<engine::Label>(); }

// A handler that runs one operation of the window's inventory manager while it exists.
std::function<void()> CallInventory(const engine::ComponentRef<InventoryManager>& inventory,
                                    void (InventoryManager::*operation)()) {
  // The reference and the member pointer are copied into the handler, so it does not depend on the
  // builder's locals once the builder has returned.
  return [inventory, operation] {
    if (InventoryManager* m = inventory.Get()) (m->*operation)();
  };
}

// A modal box over the whole window: a shade that keeps taps from the window, a panel with its
// message and its buttons. Hidden.
GameObject& ModalBox(GameObject& window, const char* name, Vec2 size, engine::Label*& message) {
  // This area is what gets shown and hidden, but the function returns the panel inside it. Callers
  // add their buttons to the panel and reach the whole box through parent().
  GameObject& modal = ui::Area(window, name);
  ui::AddImage(modal, "", kModalShade);
  modal.AddComponent<engine::FocusScope>();
  GameObject& panel = ui::Box(modal, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  ui::AddImage(panel, ui_art::kPanel);
  engine::Label& text = ui::Text(panel, paths::kMessage, "", 36);
  // The bottom inset of 110 keeps the message off the callers' buttons: those are 72 high and sit
  // 28 above the panel's edge, so they reach up to 100 and leave 10 free.
  text.gameObject().GetComponent<engine::UiRect>()->Stretch(32.0f, 32.0f, 32.0f, 110.0f);
  text.color = ui_art::kInk;
  message = &text;
  modal.SetActive(false);
  return panel;
}

void BuildSlotGrid(GameObject& content, InventoryManager& inventory) {
  // The list starts 8 below the tabs and runs to the bottom of the content: 676 - 72 - 8 = 596
  // high.
  GameObject& view = ui::Box(content, item_paths::kSlotList, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kTabHeight + 8.0f},
                             {kGridWidth, 676.0f - kTabHeight - 8.0f});
  // Without clipping, slots scrolled past the top of the list would draw over the tabs.
  view.GetComponent<engine::UiRect>()->clip_children = true;
  ui::AddImage(view, "", kSlotListShade);
  // This is the part that scrolls inside the view. It starts with no height, as it holds no slots
  // yet.
  GameObject& folder = ui::Box(view, item_paths::kSlotFolder, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {kGridWidth, 0.0f});
  auto& grid = folder.AddComponent<engine::GridLayout>();
  grid.columns = kColumns;
  grid.cell_size = {kItemSlotSize, kItemSlotSize};
  grid.spacing = {kCellSpacing, kCellSpacing};
  grid.padding = {kGridPadding, kGridPadding, kGridPadding, kGridPadding};
  view.AddComponent<engine::ScrollList>().SetContent(*folder.GetComponent<engine::UiRect>());
  // The manager gets the folder and not the view: only children of the folder are laid out by the
  // grid and move with the scrolling.
  inventory.content_folder = folder.Ref();
  // The scope is taken from the content's parent, so that object must already carry a FocusScope
  // when this runs.
  content.parent()->GetComponent<engine::FocusScope>()->first_focus = folder.Ref();
  inventory.slot_template = kInventorySlotTemplate;
  inventory.none_image = kEmptySlotPicture;
}

void BuildSelectionPanel(GameObject& content, InventoryManager& inventory) {
  const engine::ComponentRef<InventoryManager> self = inventory.RefAs(&inventory);
  GameObject& panel = ui::Area(content, "Selection", kPanelLeft, 0.0f, 0.0f, 0.0f);
  engine::Label& name = ui::Text(panel, item_paths::kItemName, "", 34);
  name.gameObject().GetComponent<engine::UiRect>()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {}, {1216.0f - kPanelLeft, 56.0f});
  name.bold = true;
  name.color = ui_art::kInk;
  name.horizontal = engine::HorizontalAlign::Left;
  inventory.item_name = name.RefAs(&name);
  // The stat text's bright colours read on a dark ground; a long text scrolls.
  GameObject& back = ui::Area(panel, "InfoBack", 0.0f, 64.0f, 0.0f, 2 * kButtonHeight + 24.0f);
  // The ground ends 2 * 64 + 24 = 152 above the bottom. The upper button row reaches 76 + 64 =
  // 140, so 12 stay free between the text and the buttons.
  engine::Label& info = BuildScrolledText(back, item_paths::kItemInfo, 24, kInfoGround);
  inventory.item_info = info.RefAs(&info);

  // Two rows of buttons at the bottom; the equipment's and the items' share the places, as only
  // one kind shows at a time.
  const float row1 = -(kButtonHeight + 12.0f);
  // Columns step by 116 + 8 = 124, so 0, 1 and 2 start at 0, 124 and 248. The height comes from
  // the row instead, counted from the panel's bottom edge: 0 for the lower row, -76 for the upper
  // one.
  auto at = [](int column) { return Vec2{static_cast<float>(column) * (kButtonWidth + 8.0f), 0.0f}; };
  auto place = [&](const char* object_name, const char* caption, int column, float row, std::function<void()> on_click) {
    engine::Button& button = TextButton(panel, object_name, caption, {0.0f, 1.0f}, {0.0f, 1.0f},
                                        {at(column).x, row}, {kButtonWidth, kButtonHeight}, std::move(on_click));
    // Each button starts hidden. Several share a place, so code that shows one must keep the other
    // button of that place hidden.
    button.gameObject().SetActive(false);
    return button.gameObject().Ref();
  };
  inventory.equip_button = place(item_paths::kEquipButton, "장착", 0, row1, CallInventory(self, &InventoryManager::EquipButton));
  inventory.lock_button = place(item_paths::kLockButton, "봉인", 1, row1, CallInventory(self, &InventoryManager::LockButton));
  inventory.enchant_button = place(item_paths::kEnchantButton, "강화", 2, row1, [self] {
    // The enchant window listens only while shown, so it opens first.
    if (PopupUiManager::instance) PopupUiManager::instance->OpenEnchant();
    if (InventoryManager* m = self.Get()) m->EnchantButton();
  });
  // SellButton's number tells which button was pressed: 1 for this one, 2 for the one in the upper
  // row, 3 for selling all, and 4 for the bulk sale button above the grid.
  inventory.sell_button01 = place(item_paths::kSellButton01, "판매", 0, 0.0f, [self] {
    if (InventoryManager* m = self.Get()) m->SellButton(1);
  });
  // It has the same caption as the button before it, but stands in the equip button's place.
  inventory.sell_button02 = place(item_paths::kSellButton02, "판매", 0, row1, [self] {
    if (InventoryManager* m = self.Get()) m->SellButton(2);
  });
  inventory.all_sell_button = place(item_paths::kAllSellButton, "전부 판매", 1, row1, [self] {
    if (InventoryManager* m = self.Get()) m->SellButton(3);
  });
  inventory.use_button = place(item_paths::kUseButton, "사용", 2, row1, CallInventory(self, &InventoryManager::BoxUseButton));
  // Shares its place with the first sell button, at the left of the lower row.
  inventory.potion_button =
      place(item_paths::kPotionButton, "포션 등록", 0, 0.0f, CallInventory(self, &InventoryManager::PotionButton));
  // The captions are found through the button references, so these two lines must follow the
  // assignments of equip_button and lock_button.
  inventory.equip_button_text = Caption(*inventory.equip_button.Get()).RefAs(&Caption(*inventory.equip_button.Get()));
  inventory.lock_button_text = Caption(*inventory.lock_button.Get()).RefAs(&Caption(*inventory.lock_button.Get()));
}

// Fills the strip above the grid. The tabs are 200 wide and start at 0 and 208; PageClick receives
// 1 for equipment and 2 for items.
void BuildTabs(GameObject& content, InventoryManager& inventory) {
  const engine::ComponentRef<InventoryManager> self = inventory.RefAs(&inventory);
  const Vec2 tab{200.0f, kTabHeight};
  TextButton(content, item_paths::kEquipPageTab, "장비", {0.0f, 0.0f}, {0.0f, 0.0f}, {}, tab, [self] {
    if (InventoryManager* m = self.Get()) m->PageClick(1);
  });
  TextButton(content, item_paths::kItemPageTab, "아이템", {0.0f, 0.0f}, {0.0f, 0.0f}, {tab.x + 8.0f, 0.0f}, tab, [self] {
    if (InventoryManager* m = self.Get()) m->PageClick(2);
  });
  // Placed by its right edge, so it ends flush with the grid whatever the slot size is.
  TextButton(content, item_paths::kSellAllEquipmentButton, "일괄 판매", {0.0f, 0.0f}, {1.0f, 0.0f}, {kGridWidth, 0.0f},
             {180.0f, kTabHeight}, [self] {
               if (InventoryManager* m = self.Get()) m->SellButton(4);
             });
}

void BuildSellAndAlertDialogs(GameObject& window, InventoryManager& inventory) {
  const engine::ComponentRef<InventoryManager> self = inventory.RefAs(&inventory);
  engine::Label* sell_text = nullptr;
  GameObject& sell = ModalBox(window, item_paths::kSellDialog, {760.0f, 320.0f}, sell_text);
  // The two buttons stand 12 to each side of the panel's centre line, 24 apart. This one hands
  // over to SellDialogOk and does not hide the dialog itself, while Cancel does nothing but hide
  // it.
  TextButton(sell, paths::kOkButton, "확인", {0.5f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -28.0f}, {200.0f, 72.0f},
             CallInventory(self, &InventoryManager::SellDialogOk));
  // Refers to the whole box and not its panel: hiding the panel alone would leave the shade over
  // the window, still catching taps.
  const engine::ObjectRef sell_ref = sell.parent()->Ref();
  TextButton(sell, item_paths::kCancelButton, "취소", {0.5f, 1.0f}, {0.0f, 1.0f}, {12.0f, -28.0f}, {200.0f, 72.0f},
             [sell_ref] {
               if (GameObject* dialog = sell_ref.Get()) dialog->SetActive(false);
             });
  inventory.sell_dialog = sell_ref;
  inventory.sell_text = sell_text->RefAs(sell_text);

  engine::Label* alert_text = nullptr;
  GameObject& alert = ModalBox(window, item_paths::kAlertDialog, {760.0f, 320.0f}, alert_text);
  const engine::ObjectRef alert_ref = alert.parent()->Ref();
  TextButton(alert, paths::kOkButton, "확인", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -28.0f}, {200.0f, 72.0f}, [alert_ref] {
    if (GameObject* dialog = alert_ref.Get()) dialog->SetActive(false);
  });
  inventory.alert_dialog = alert_ref;
  inventory.alert_text = alert_text->RefAs(alert_text);
}

// The random box's darkening layer and its result panel, over the whole inventory window.
void BuildRandomBoxPanels(GameObject& window, RandomBox& box) {
  // AddEffectPanels supplies the effect layer, its shade, the result panel and the close button.
  // What follows adds the item's picture and text to the result and connects them all to the
  // RandomBox.
  const EffectPanels panels = AddEffectPanels(window);
  box.effect_panel = panels.effect.Ref();
  box.effect_bg = panels.shade.RefAs(&panels.shade);
  GameObject& result = panels.result;
  box.item_panel = result.Ref();
  const engine::ComponentRef<RandomBox> self = box.RefAs(&box);
  panels.close.onClick.AddListener([self] {
    if (RandomBox* b = self.Get()) b->CloseEffectPanel();
  });
  GameObject& picture = ui::Box(result, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -60.0f}, {256.0f, 256.0f});
  engine::Image& item = ui::AddImage(picture, "");
  // Taps on the picture go through to whatever lies under it.
  item.raycast_target = false;
  box.item_img = item.RefAs(&item);
  // The picture is 256 high and centred 60 above the middle, so it ends 68 below it. The text
  // starts at 100, which leaves a gap of 32.
  GameObject& line = ui::Box(result, "Text", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 100.0f}, {1000.0f, 80.0f});
  engine::Label& text = ui::AddLabel(line, "", 48);
  text.bold = true;
  box.result_text = text.RefAs(&text);
  result.SetActive(false);
}

// The potion chosen here shows on the HUD's potion slot at once, not only at the next start.
void ShowTheQuickPotionOnTheHud(GameObject& popups, InventoryManager& inventory) {
  // Goes up from the popups to the canvas and down again into the HUD. If a step finds nothing,
  // potion_img[0] is left as it was, so the HUD must be built before this window for the link to
  // be made.
  GameObject* canvas = popups.parent();
  GameObject* icon = canvas != nullptr ? canvas->FindChild(std::string(paths::kHudName) + "/" + growth_paths::kPotionSlot + "/" +
                                                           growth_paths::kItemIcon)
                                       : nullptr;
  engine::Image* image = icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr;
  if (image != nullptr) inventory.potion_img[0] = image->RefAs(image);
}

}  // namespace

engine::GameObject& BuildInventoryWindow(engine::GameObject& popups) {
  // Templates are registered before the slot grid hands a template name to the manager, and both
  // components are added before the builders that fill their fields.
  RegisterItemSlotTemplates();
  GameObject& window = BuildWindowFrame(popups, paths::kInventoryPopup, "인벤토리", kWindowSize,
                                        CallPopups(&PopupUiManager::CloseInventory));
  InventoryManager& inventory = window.AddComponent<InventoryManager>();
  ShowTheQuickPotionOnTheHud(popups, inventory);
  RandomBox& box = window.AddComponent<RandomBox>();
  GameObject& content = WindowContent(window);
  BuildTabs(content, inventory);
  BuildSlotGrid(content, inventory);
  BuildSelectionPanel(content, inventory);
  // These follow the content so that they draw over it, and the sell and alert boxes come last so
  // that an alert also covers the random box's panels.
  BuildRandomBoxPanels(window, box);
  BuildSellAndAlertDialogs(window, inventory);
  // Copied only here, because BuildSellAndAlertDialogs sets both fields; any earlier, the box
  // would receive empty references.
  box.alert_dialog = inventory.alert_dialog;
  box.alert_text = inventory.alert_text;
  return window;
}

}  // namespace dotori
