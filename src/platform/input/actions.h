#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace engine {

// What the player means, whatever the device: the game reads these, never keys or pad buttons.
// MoveLeft, MoveRight, MoveUp and MoveDown are the digital half of the move axis (keys, held);
// the analog half is MoveAxis().
//
// The field's actions (Jump to Auto and the moves) and the menu's (Confirm, Cancel and the four
// steps of the selection) share some keys and pad buttons. While a menu is open a shared one
// feeds only the menu's action, and the pad's stick rests for the field; the menu's actions are
// heard only while a menu is open. So an arrow moves the selection or the character, never both,
// while a key of the field alone (A, the skills) still works behind a window. Back is always heard.
enum class Action : std::uint8_t {
  Jump,
  Attack,
  Skill1,
  Skill2,
  Skill3,
  Potion,
  Magnet,
  Auto,
  Back,
  MoveLeft,
  MoveRight,
  MoveUp,
  MoveDown,
  Confirm,
  Cancel,
  MenuLeft,
  MenuRight,
  MenuUp,
  MenuDown,
  Count
};

inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

std::string_view ActionName(Action action);

// Which keys and pad buttons feed each action. Plain data, so a settings page can remap it.
struct ActionBindings {
  std::array<std::vector<Key>, kActionCount> keys;
  std::array<std::vector<PadButton>, kActionCount> pad_buttons;

  // Arrows, Space, A, 1 2 3, D for the potion, S for the magnet, Tab for auto-play, Escape for
  // back; the pad's A jumps, X or B attacks, LB RB Y are the skills, Back or Start go back.
  // In a menu the arrows, the d-pad and the stick step, Enter, Space or the pad's A confirm and
  // the pad's B cancels.
  static ActionBindings Defaults();

  std::vector<Key>& KeysOf(Action action) { return keys[static_cast<std::size_t>(action)]; }
  std::vector<PadButton>& PadButtonsOf(Action action) { return pad_buttons[static_cast<std::size_t>(action)]; }
  const std::vector<Key>& KeysOf(Action action) const { return keys[static_cast<std::size_t>(action)]; }
  const std::vector<PadButton>& PadButtonsOf(Action action) const {
    return pad_buttons[static_cast<std::size_t>(action)];
  }
};

// The action layer over Input. Keys and pad buttons are read through the bindings when asked,
// so a binding changed mid-game counts from the next read. On-screen controls do not wait for
// the next frame: a tap raises OnScreen at once, as a button calls its handler.
class Actions {
 public:
  // Held now by any bound key or pad button.
  static bool Held(Action action);
  // Went down this frame on any bound key or pad button.
  static bool Pressed(Action action);

  // The analog move axis in [-1, 1], right and up positive: the on-screen stick while one is
  // shown, else the pad's stick (at rest while a menu is open: the stick steps the menu).
  static Vec2 MoveAxis();

  // Menus open and close in pairs (a window showing and hiding); a menu is open while more
  // have opened than closed.
  static void OpenMenu();
  static void CloseMenu();
  static bool MenuOpen();
  static bool IsMenuAction(Action action);

  // An on-screen control was used (a HUD button).
  static inline Event<Action> OnScreen;
  static void PressOnScreen(Action action) { OnScreen.Raise(action); }

  // The on-screen stick the move axis reads while it is enabled; the newest one counts. The
  // reader must stay safe after its owner goes (read through a checked reference).
  static SubscriptionId SetStick(std::function<Vec2()> read);
  static void ClearStick(SubscriptionId id);

  static const ActionBindings& Bindings();
  static void SetBindings(ActionBindings bindings);
  // The default bindings again, no menu open (the sticks belong to their live owners).
  static void Reset();
};

}  // namespace engine
