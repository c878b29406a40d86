#pragma once

#include <optional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// Sits on every slot of every grid of selectable slots; a tap raises one of the two events with
// the slot's object name read as a number (an item code, a skill code, a kind code or an index).
class SelectItemSlot : public engine::Component {
 public:
  using SelectSlotHandler = engine::Event<int>::Handler;
  // Heard by the open one of the enchant window, shop, skill window and map selection.
  static inline engine::Event<int> SendSelectData;
  // Heard by the inventory window.
  static inline engine::Event<int> SendSelectInventoryData;

  void SelectSlot();
  void SelectInventorySlot();

  // A whole decimal number that fits an int, or nothing.
  static std::optional<int> ParseSlotName(std::string_view name);

 private:
  void Select(engine::Event<int>& event);
};

}  // namespace dotori
