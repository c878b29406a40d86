/*
 * Turns a tap on a slot into an event that carries the slot's number. The owning object's name is
 * parsed as an int and raised on the static event that the tapped method picked.
 */
#include "shell/select_item_slot.h"

#include <charconv>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "shell/audio_manager.h"

namespace dotori {

std::optional<int> SelectItemSlot::ParseSlotName(std::string_view name) {
  int value = 0;
  const char* first = name.data();
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12a"
  // instead of reading it as 12. An empty or overflowing name sets the error.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

void SelectItemSlot::SelectSlot() { Select(SendSelectData); }

void SelectItemSlot::SelectInventorySlot() { Select(SendSelectInventoryData); }

void SelectItemSlot::Select(engine::Event<int>& event) {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
  const std::optional<int> n = ParseSlotName(gameObject().name());
  if (!n) {
    // Slot names are written by the windows that build them, so this is a layout fault.
    engine::LogOnce("slot-name:" + gameObject().name(), "slot \"" + gameObject().name() + "\" has no number as its name");
    return;
  }
  event.Raise(*n);
}

}  // namespace dotori
