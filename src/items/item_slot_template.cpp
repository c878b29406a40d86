/*
 * Builds the grid slots of the inventory and enchant windows in code and registers them under
 * their template names. Both templates run the same BuildSlot and differ only in the
 * SelectItemSlot method that a tap calls. BuildSlot creates the frame, the tap button and the
 * child objects, with small helpers adding children, pictures and markers. The order in which the
 * children are created must match the child indices in item_slot.
 */
#include "items/item_slot_template.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "shell/select_item_slot.h"

namespace dotori {
namespace {

constexpr const char* kSlotFrame = "Images/UI/slot";
constexpr const char* kSelectedFrame = "Images/UI/slot_selected";
constexpr const char* kEquippedMarker = "Images/UI/marker_equipped";
constexpr const char* kSealedMarker = "Images/UI/marker_sealed";
constexpr float kIconInset = 16.0f;
constexpr float kMarkerSize = 40.0f;
constexpr engine::Color kCountInk{255, 255, 255, 255};

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
  return parent.scene().CreateObject(name, &parent);
}

engine::Image& Picture(engine::GameObject& object, const char* sprite) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.raycast_target = false;  // taps go to the slot's button
  return image;
}

// Both anchor corners get the same point, so the marker keeps its 40 by 40 size at that corner of
// the icon instead of stretching with it. It starts hidden until the slot's state calls for it.
engine::GameObject& Marker(engine::GameObject& icon, const char* name, const char* sprite, engine::Vec2 anchor) {
  engine::GameObject& marker = Child(icon, name);
  marker.AddComponent<engine::UiRect>().Place(anchor, anchor, {0.0f, 0.0f}, {kMarkerSize, kMarkerSize});
  Picture(marker, sprite);
  marker.SetActive(false);
  return marker;
}

void BuildSlot(engine::GameObject& root, void (SelectItemSlot::*select)()) {
  root.AddComponent<engine::UiRect>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {kItemSlotSize, kItemSlotSize});
  // Added directly rather than through Picture, which would switch off the taps that the button
  // needs.
  root.AddComponent<engine::Image>().SetSprite(kSlotFrame);
  auto& selector = root.AddComponent<SelectItemSlot>();
  auto& button = root.AddComponent<engine::Button>();
  // The listener holds a reference that it checks on each tap, not a bare pointer, so a tap does
  // nothing once the selector is gone.
  engine::ComponentRef<SelectItemSlot> target = selector.RefAs(&selector);
  button.onClick.AddListener([target, select] {
    if (SelectItemSlot* slot = target.Get()) (slot->*select)();
  });

  engine::GameObject& selected = Child(root, "Selected");
  selected.AddComponent<engine::UiRect>().Stretch();
  Picture(selected, kSelectedFrame);
  selected.SetActive(false);

  engine::GameObject& icon = Child(root, "Icon");
  icon.AddComponent<engine::UiRect>().Stretch(kIconInset, kIconInset, kIconInset, kIconInset);
  Picture(icon, "");
  Marker(icon, "Equipped", kEquippedMarker, {0.0f, 0.0f});
  engine::GameObject& count = Child(icon, "Count");
  // With an inset of 16 the values come to -16, 0, -8 and -8, so the text area reaches past the
  // icon into the margin around it.
  count.AddComponent<engine::UiRect>().Stretch(-kIconInset, 0.0f, -kIconInset / 2, -kIconInset / 2);
  auto& count_text = count.AddComponent<engine::Label>();
  count_text.font_size = 30;
  count_text.bold = true;
  count_text.color = kCountInk;
  count_text.horizontal = engine::HorizontalAlign::Right;
  count_text.vertical = engine::VerticalAlign::Bottom;
  count_text.wrap = false;
  Marker(icon, "Sealed", kSealedMarker, {1.0f, 0.0f});
}

}  // namespace

void RegisterItemSlotTemplates() {
  engine::Templates::Register(kInventorySlotTemplate,
                              [](engine::GameObject& root) { BuildSlot(root, &SelectItemSlot::SelectInventorySlot); });
  engine::Templates::Register(kEnchantItemSlotTemplate,
                              [](engine::GameObject& root) { BuildSlot(root, &SelectItemSlot::SelectSlot); });
}

}  // namespace dotori
