/*
 * Fills the map window: a scrolling list of kinds on the left, and the chosen one's name,
 * description, level row and save button on the right. A MapChangeManager on the window receives
 * references to the texts, the list's folder and the alert, and the level and save buttons call
 * it. The slots are not built here; BuildMapSlot is registered as a template, and the manager gets
 * the template's name and the folder for them.
 */
#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_rect.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "shell/map_change_manager.h"
#include "shell/select_item_slot.h"
#include "shell/self_disable.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kMapSlotTemplate = "UI/MapSlot";
constexpr Vec2 kTopLeft{0.0f, 0.0f};
constexpr Vec2 kListSize{560.0f, 676.0f};
// With the grid's padding of 10 on both sides, 540 + 20 fills the list's width of 560 exactly.
constexpr Vec2 kSlotSize{540.0f, 84.0f};
constexpr float kRightColumn = 600.0f;
// The right column starts 40 after the list and ends at 600 + 616 = 1216.
constexpr float kRightWidth = 616.0f;
constexpr float kLevelRowTop = 440.0f;
constexpr Vec2 kLevelButtonSize{120.0f, 90.0f};
constexpr Vec2 kSaveButtonSize{320.0f, 100.0f};
constexpr float kAlertSeconds = 2.0f;
// Dark slots, so the kinds' coloured names read well.
constexpr engine::Color kListBack{30, 24, 20, 200};
constexpr engine::Color kSlotBack{52, 42, 36, 255};
constexpr engine::Color kMarker{246, 198, 60, 255};

// Makes a click handler from a component and one of its methods. It holds a reference that is
// resolved at each click, so a click after the component is gone does nothing.
template <class T>
std::function<void()> Call(T& component, void (T::*operation)()) {
  engine::ComponentRef<T> ref = component.RefAs(&component);
  return [ref, operation] {
    if (T* target = ref.Get()) (target->*operation)();
  };
}

// One kind's slot: its coloured name (child 0) and the gold marker of the hunted kind (child 1).
void BuildMapSlot(GameObject& slot) {
  // The template receives a bare object, so it adds even the rectangle itself.
  slot.AddComponent<engine::UiRect>();
  ui::AddImage(slot, "", kSlotBack);
  SelectItemSlot& select = slot.AddComponent<SelectItemSlot>();
  slot.AddComponent<engine::Button>().onClick.AddListener(Call(select, &SelectItemSlot::SelectSlot));
  // Must be created before the marker, since the order of creation gives the two their child
  // numbers. Its left inset of 36 clears the marker, which spans 8 to 22.
  ui::Text(slot, "Text", "", 32, engine::HorizontalAlign::Left)
      .gameObject()
      .GetComponent<engine::UiRect>()
      ->Stretch(36.0f, 0.0f, 12.0f, 0.0f);
  GameObject& marker = ui::Box(slot, "Marker", {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {14.0f, 60.0f});
  // The marker lets taps through, so a tap on it still selects the slot.
  ui::AddImage(marker, "", kMarker).raycast_target = false;
}

engine::Label& InkText(GameObject& parent, const char* name, Vec2 at, Vec2 size, int font,
                       engine::HorizontalAlign horizontal = engine::HorizontalAlign::Center,
                       engine::VerticalAlign vertical = engine::VerticalAlign::Middle) {
  GameObject& box = ui::Box(parent, name, kTopLeft, kTopLeft, at, size);
  engine::Label& label = ui::AddLabel(box, "", font, horizontal, vertical);
  label.color = ui_art::kInk;
  return label;
}

// Returns the scrolling folder and not the view around it, as the slots must go where the grid
// lays them out.
GameObject& KindList(GameObject& content) {
  GameObject& view = ui::Box(content, "KindList", kTopLeft, kTopLeft, {0.0f, 0.0f}, kListSize);
  view.GetComponent<engine::UiRect>()->clip_children = true;
  ui::AddImage(view, "", kListBack);
  GameObject& slots = ui::Box(view, paths::kContent, kTopLeft, kTopLeft, {0.0f, 0.0f}, {kListSize.x, 0.0f});
  auto& grid = slots.AddComponent<engine::GridLayout>();
  grid.columns = 1;
  grid.cell_size = kSlotSize;
  // Rows step by 84 + 8 = 92. Seven slots need 20 + 7 * 84 + 6 * 8 = 656 and fit in the list's
  // 676; an eighth makes it 748, and the list has to scroll.
  grid.spacing = {0.0f, 8.0f};
  grid.padding = {10.0f, 10.0f, 10.0f, 10.0f};
  view.AddComponent<engine::ScrollList>().SetContent(*slots.GetComponent<engine::UiRect>());
  return slots;
}

// Writes the message label's reference to text and returns the hidden box. Unlike a modal box it
// has no shade and no button; SelfDisable gets a time of 2 seconds instead.
GameObject& AlertDialog(GameObject& window, engine::ComponentRef<engine::Label>& text) {
  GameObject& alert = ui::Box(window, "AlertDialog", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 130.0f});
  ui::AddImage(alert, ui_art::kPanel);
  engine::Label& message = ui::Text(alert, paths::kMessage, "", 38);
  message.color = ui_art::kInk;
  text = message.RefAs(&message);
  alert.AddComponent<SelfDisable>().disable_time = kAlertSeconds;
  alert.SetActive(false);
  return alert;
}

}  // namespace

void BuildMapChange(GameObject& window) {
  // Registered before the manager receives the name, so the name can be resolved as soon as the
  // manager uses it.
  engine::Templates::Register(kMapSlotTemplate, BuildMapSlot);
  GameObject& content = WindowContent(window);
  MapChangeManager& map = window.AddComponent<MapChangeManager>();
  map.slot_template = kMapSlotTemplate;
  map.content_folder = KindList(content).Ref();

  engine::Label& name = InkText(content, "NameText", {kRightColumn, 0.0f}, {kRightWidth, 80.0f}, 44);
  name.bold = true;
  map.name_text = name.RefAs(&name);
  engine::Label& info = InkText(content, "InfoText", {kRightColumn, 96.0f}, {kRightWidth, 320.0f}, 32,
                                engine::HorizontalAlign::Left, engine::VerticalAlign::Top);
  map.info_text = info.RefAs(&info);

  GameObject& prev = ui::Box(content, "PrevLvButton", kTopLeft, kTopLeft, {kRightColumn, kLevelRowTop}, kLevelButtonSize);
  ui::AddButton(prev, ui_art::kButton, "<", 48, Call(map, &MapChangeManager::PrevLvButton));
  // The level stands between the two buttons and takes what they leave: 616 - 2 * 120 = 376, from
  // 720 to 1096. The next button then fills the rest up to 1216.
  engine::Label& level =
      InkText(content, "LevelText", {kRightColumn + kLevelButtonSize.x, kLevelRowTop},
              {kRightWidth - 2.0f * kLevelButtonSize.x, kLevelButtonSize.y}, 44);
  level.bold = true;
  map.lv_text = level.RefAs(&level);
  GameObject& next = ui::Box(content, "NextLvButton", kTopLeft, kTopLeft,
                             {kRightColumn + kRightWidth - kLevelButtonSize.x, kLevelRowTop}, kLevelButtonSize);
  ui::AddButton(next, ui_art::kButton, ">", 48, Call(map, &MapChangeManager::NextLvButton));

  GameObject& save = ui::Box(content, "SaveButton", {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, kSaveButtonSize);
  ui::AddButton(save, ui_art::kButton, "사냥터 이동", 40, Call(map, &MapChangeManager::SaveButton));

  // The alert is a child of the window, added after the content, so it draws over the list and the
  // buttons.
  map.alert_dialog = AlertDialog(window, map.alert_text).Ref();
}

}  // namespace dotori
