/*
 * Builds the hidden-until-used parts and the live controls of the enchant window, and hands
 * references to them to the EnchantManager placed on the window itself. The frame comes first,
 * then the manager, then the content, because each builder writes into the manager's fields and
 * binds its buttons to the manager's operations. The left side shows the chosen piece, and the
 * right side holds the page tabs, the scrolling item grid, the item text and the enchant button.
 * The result effect and the message dialog hang on the window rather than on its content area.
 * Slots are not created here: the manager receives the folder and the template name for them.
 */
#include <memory>

#include "items/enchant_manager.h"
#include "items/item_slot_template.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_rect.h"
#include "scene/effect_panels.h"
#include "scene/item_window_paths.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/scrolled_text_height.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

// The frame uses 64 of the width and 144 of the height, which leaves the 1216 x 676 content area.
// BuildPiece repeats 676 as a literal, so a new window height has to be carried over there.
constexpr Vec2 kWindowSize{1280.0f, 820.0f};
// The content area is 1216 x 676: the piece on the left, the enchant items on the right.
constexpr float kLeftWidth = 480.0f;
// 480 plus a gap of 24 puts the right side at 504, leaving 712 of the 1216 for it.
constexpr float kRightLeft = kLeftWidth + 24.0f;
constexpr int kColumns = 5;
constexpr float kCellSpacing = 8.0f;
constexpr float kGridPadding = 8.0f;
// Five cells, the four gaps between them and padding on both sides: 5 slots + 32 + 16. The same
// constants feed the GridLayout, so the cells fill the view's width exactly.
constexpr float kGridWidth = kColumns * kItemSlotSize + (kColumns - 1) * kCellSpacing + 2 * kGridPadding;
constexpr float kTabHeight = 72.0f;
// Room for two full rows. With five columns, an eleventh item starts a third row, which is clipped
// and reached by scrolling.
constexpr float kGridHeight = 2 * kItemSlotSize + kCellSpacing + 2 * kGridPadding;
constexpr int kButtonFont = 30;
constexpr const char* kGlow = "Images/UI/enchant_glow";
constexpr const char* kSparkle = "Images/UI/enchant_sparkle";
constexpr engine::Color kSlotListShade{59, 38, 48, 40};
constexpr engine::Color kModalShade{0, 0, 0, 150};
constexpr engine::Color kInfoGround{43, 31, 38, 235};

engine::Button& TextButton(GameObject& parent, const char* name, const char* caption, Vec2 anchor, Vec2 pivot,
                           Vec2 position, Vec2 size, std::function<void()> on_click) {
  GameObject& object = ui::Box(parent, name, anchor, pivot, position, size);
  return ui::AddButton(object, ui_art::kButton, caption, kButtonFont, std::move(on_click));
}

// The reference is copied into the handler and looked up on each press, so a press does nothing
// once Get() yields null.
std::function<void()> CallEnchant(const engine::ComponentRef<EnchantManager>& enchant, void (EnchantManager::*op)()) {
  return [enchant, op] {
    if (EnchantManager* m = enchant.Get()) (m->*op)();
  };
}

engine::Label& InkText(GameObject& parent, const char* name, int font_size, engine::HorizontalAlign horizontal,
                       engine::VerticalAlign vertical) {
  engine::Label& label = ui::Text(parent, name, "", font_size, horizontal, vertical);
  label.color = ui_art::kInk;
  return label;
}

// Stacks the picture frame, the name and the stat text from top to bottom, and stores the image
// and both labels in the manager, which starts with them empty. The frame ends at 176, the name
// runs from 184 to 240, and the stat text takes the rest from 248.
void BuildPiece(GameObject& content, EnchantManager& enchant) {
  GameObject& left = ui::Box(content, "Piece", {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {kLeftWidth, 676.0f});
  GameObject& frame = ui::Box(left, item_paths::kEquipImage, {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {176.0f, 176.0f});
  ui::AddImage(frame, ui_art::kSlot);
  // An inset of 20 on each side leaves a 136 x 136 picture inside the 176 slot frame.
  GameObject& picture = ui::Area(frame, "Picture", 20.0f, 20.0f, 20.0f, 20.0f);
  engine::Image& image = ui::AddImage(picture, "");
  enchant.equip_img = image.RefAs(&image);
  engine::Label& name = InkText(left, item_paths::kEquipName, 34, engine::HorizontalAlign::Center,
                                engine::VerticalAlign::Middle);
  name.bold = true;
  name.gameObject().GetComponent<engine::UiRect>()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 184.0f}, {kLeftWidth, 56.0f});
  enchant.equip_name = name.RefAs(&name);
  // The stat text's bright colours read on a dark ground.
  GameObject& back = ui::Area(left, "InfoBack", 0.0f, 248.0f, 0.0f, 0.0f);
  engine::Label& info = BuildScrolledText(back, item_paths::kEquipInfo, 26, kInfoGround);
  enchant.equip_info_text = info.RefAs(&info);
}

// Lays out the right side from the top: tabs, grid and item text, with the enchant button at the
// bottom edge. The content's parent must already carry a FocusScope, since the first focus is set
// on it here.
void BuildItems(GameObject& content, EnchantManager& enchant) {
  const engine::ComponentRef<EnchantManager> self = enchant.RefAs(&enchant);
  GameObject& right = ui::Area(content, "Items", kRightLeft, 0.0f, 0.0f, 0.0f);
  const Vec2 tab{200.0f, kTabHeight};
  const char* names[3] = {item_paths::kScrollPageTab, item_paths::kCubePageTab, item_paths::kAddCubePageTab};
  const char* captions[3] = {"주문서", "큐브", "에디큐브"};
  // Pages count from 1 for SelectPageButton while the arrays count from 0, hence the page - 1.
  // Page 2 takes names[1] and sits at 1 * (200 + 8) = 208. The page is captured by value, so each
  // tab keeps its own number.
  for (int page = 1; page <= 3; ++page) {
    TextButton(right, names[page - 1], captions[page - 1], {0.0f, 0.0f}, {0.0f, 0.0f},
               {static_cast<float>(page - 1) * (tab.x + 8.0f), 0.0f}, tab, [self, page] {
                 if (EnchantManager* m = self.Get()) m->SelectPageButton(page);
               });
  }
  GameObject& view = ui::Box(right, item_paths::kSlotList, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kTabHeight + 8.0f},
                             {kGridWidth, kGridHeight});
  // The folder can grow taller than the view, so rows outside the two visible ones must be cut
  // off.
  view.GetComponent<engine::UiRect>()->clip_children = true;
  ui::AddImage(view, "", kSlotListShade);
  GameObject& folder = ui::Box(view, item_paths::kSlotFolder, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {kGridWidth, 0.0f});
  auto& grid = folder.AddComponent<engine::GridLayout>();
  grid.columns = kColumns;
  grid.cell_size = {kItemSlotSize, kItemSlotSize};
  grid.spacing = {kCellSpacing, kCellSpacing};
  grid.padding = {kGridPadding, kGridPadding, kGridPadding, kGridPadding};
  view.AddComponent<engine::ScrollList>().SetContent(*folder.GetComponent<engine::UiRect>());
  enchant.content_folder = folder.Ref();
  // No slot exists yet at this point, so the focus is aimed at the folder that will hold them.
  content.parent()->GetComponent<engine::FocusScope>()->first_focus = folder.Ref();
  enchant.slot_template = kEnchantItemSlotTemplate;

  // The grid starts at 80, 8 below the tabs, so 72 + 24 leaves 16 between its lower edge and this
  // ground. The 100 at the bottom keeps the 84 high button clear by another 16.
  GameObject& back = ui::Area(right, "InfoBack", 0.0f, kTabHeight + kGridHeight + 24.0f, 0.0f, 100.0f);
  ui::AddImage(back, "", kInfoGround);
  engine::Label& info = ui::Text(back, item_paths::kEnchantItemInfo, "", 26, engine::HorizontalAlign::Left,
                                 engine::VerticalAlign::Top);
  info.gameObject().GetComponent<engine::UiRect>()->Stretch(16.0f, 12.0f, 10.0f, 10.0f);
  enchant.item_info_text = info.RefAs(&info);
  TextButton(right, item_paths::kEnchantButton, "강화", {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {280.0f, 84.0f},
             CallEnchant(self, &EnchantManager::EnchantButton));
}

// A shade over the whole window with a message panel in its middle; its own FocusScope keeps it
// apart from the window's. OK only hides the shade, and the panel goes with it as its child, so no
// manager call is involved.
void BuildDialog(GameObject& window, EnchantManager& enchant) {
  GameObject& modal = ui::Area(window, item_paths::kDialog);
  ui::AddImage(modal, "", kModalShade);
  modal.AddComponent<engine::FocusScope>();
  GameObject& panel = ui::Box(modal, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {760.0f, 320.0f});
  ui::AddImage(panel, ui_art::kPanel);
  engine::Label& text = ui::Text(panel, paths::kMessage, "", 36);
  // The button reaches 28 + 72 = 100 up from the panel's bottom, so the 110 inset keeps the
  // message 10 above it.
  text.gameObject().GetComponent<engine::UiRect>()->Stretch(32.0f, 32.0f, 32.0f, 110.0f);
  text.color = ui_art::kInk;
  const engine::ObjectRef modal_ref = modal.Ref();
  TextButton(panel, paths::kOkButton, "확인", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -28.0f}, {200.0f, 72.0f}, [modal_ref] {
    if (GameObject* dialog = modal_ref.Get()) dialog->SetActive(false);
  });
  enchant.dialog = modal_ref;
  enchant.dialog_msg = text.RefAs(&text);
  modal.SetActive(false);
}

// The darkening layer over the whole window and the result panel on top of it.
void BuildEffect(GameObject& window, EnchantManager& enchant) {
  // The helper returns the effect layer, its shade, the result panel and the close button. Only
  // the result panel is switched off below; the effect layer stays as the helper left it.
  const EffectPanels panels = AddEffectPanels(window);
  enchant.effect_panel = panels.effect.Ref();
  enchant.effect_bg = panels.shade.RefAs(&panels.shade);
  GameObject& result = panels.result;
  enchant.item_panel = result.Ref();
  const engine::ComponentRef<EnchantManager> self = enchant.RefAs(&enchant);
  panels.close.onClick.AddListener(CallEnchant(self, &EnchantManager::CloseEffectPanel));
  // Glow, picture and sparkle share one centre, 60 above the panel's middle, and differ only in
  // size: 384, 224 and 448. Move them together. The sparkle's lower edge is at -60 + 224 = 164, so
  // the result text at 180 clears it.
  GameObject& glow = ui::Box(result, "Glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -60.0f}, {384.0f, 384.0f});
  engine::Image& glow_image = ui::AddImage(glow, kGlow);
  // These pictures are only for show and must not take presses meant for the controls around them.
  glow_image.raycast_target = false;
  enchant.effect_img01 = glow_image.RefAs(&glow_image);
  GameObject& picture = ui::Box(result, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -60.0f}, {224.0f, 224.0f});
  engine::Image& item = ui::AddImage(picture, "");
  item.raycast_target = false;
  enchant.item_img = item.RefAs(&item);
  GameObject& sparkle = ui::Box(result, "Sparkle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -60.0f}, {448.0f, 448.0f});
  engine::Image& sparkle_image = ui::AddImage(sparkle, kSparkle);
  sparkle_image.raycast_target = false;
  enchant.effect_img02 = sparkle_image.RefAs(&sparkle_image);
  GameObject& line = ui::Box(result, "Text", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 180.0f}, {1000.0f, 90.0f});
  engine::Label& text = ui::AddLabel(line, "", 64);
  text.bold = true;
  enchant.result_text = text.RefAs(&text);
  result.SetActive(false);
}

}  // namespace

// Returns the finished window; the caller decides where its reference is kept.
engine::GameObject& BuildEnchantWindow(engine::GameObject& popups) {
  // The close button hands the piece back to the inventory, then hides the window.
  auto enchant_ref = std::make_shared<engine::ComponentRef<EnchantManager>>();
  GameObject& window = BuildWindowFrame(popups, paths::kEnchantPopup, "강화", kWindowSize, [enchant_ref] {
    if (EnchantManager* m = enchant_ref->Get()) m->CloseButton();
    if (PopupUiManager::instance) PopupUiManager::instance->CloseEnchant();
  });
  // The frame wants its close handler before this manager can exist, so the handler holds a shared
  // reference that is filled in on the next line. A plain reference captured by value would stay
  // empty for good.
  EnchantManager& enchant = window.AddComponent<EnchantManager>();
  *enchant_ref = enchant.RefAs(&enchant);
  GameObject& content = WindowContent(window);
  BuildPiece(content, enchant);
  BuildItems(content, enchant);
  BuildEffect(window, enchant);
  BuildDialog(window, enchant);
  return window;
}

}  // namespace dotori
