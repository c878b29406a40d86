/*
 * Turns keys and pad buttons into game actions through a shared table of bindings, and decides
 * whether the field or an open menu hears them. Held and Pressed both go through AnyBound, which
 * applies the menu rules before asking Input. OpenMenu and CloseMenu keep a count, so nested menus
 * work as long as the calls are paired. Movement takes a separate path: MoveAxis prefers the
 * newest registered stick over the pad.
 */
#include "platform/input/actions.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct StickReader {
  SubscriptionId id = 0;
  std::function<Vec2()> read;
};

struct ActionState {
  ActionBindings bindings = ActionBindings::Defaults();
  std::vector<StickReader> sticks;  // the last one counts
  SubscriptionId next_stick = 0;
  int open_menus = 0;
};

ActionState& State() {
  static ActionState state;
  return state;
}

// Indexed by the Action value, so the names must stay in the order of the enum.
constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "Jump",      "Attack", "Skill1",   "Skill2",  "Skill3", "Potion",   "Magnet",    "Auto",   "Back",    "MoveLeft",
    "MoveRight", "MoveUp", "MoveDown", "Confirm", "Cancel", "MenuLeft", "MenuRight", "MenuUp", "MenuDown"};

template <class T>
bool Contains(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Bound to one of the menu's actions, so it is the menu's while a menu is open.
bool MenuKey(const ActionBindings& b, Key key) {
  for (std::size_t i = 0; i < kActionCount; ++i) {
    if (Actions::IsMenuAction(static_cast<Action>(i)) && Contains(b.keys[i], key)) return true;
  }
  return false;
}

bool MenuPadButton(const ActionBindings& b, PadButton button) {
  for (std::size_t i = 0; i < kActionCount; ++i) {
    if (Actions::IsMenuAction(static_cast<Action>(i)) && Contains(b.pad_buttons[i], button)) return true;
  }
  return false;
}

// Takes the key and pad queries as arguments, so that Held and Pressed share the same menu rules.
template <class Ask>
bool AnyBound(Action action, Ask key_is, bool (*pad_is)(PadButton)) {
  const bool menu_open = Actions::MenuOpen();
  // The menu's actions are heard only in a menu.
  if (Actions::IsMenuAction(action) && !menu_open) return false;
  // In a menu the field hears only what the menu does not use.
  const bool shared_go_to_menu = menu_open && !Actions::IsMenuAction(action) && action != Action::Back;
  const ActionBindings& b = State().bindings;
  const auto& keys = b.KeysOf(action);
  const auto& pads = b.PadButtonsOf(action);
  // With the default bindings and a menu open, Space no longer jumps because Confirm uses it, and
  // pad B no longer attacks because Cancel does, while key A and pad X still attack. Back is
  // exempt and keeps all its bindings.
  return std::any_of(keys.begin(), keys.end(),
                     [&](Key k) { return !(shared_go_to_menu && MenuKey(b, k)) && key_is(k); }) ||
         std::any_of(pads.begin(), pads.end(),
                     [&](PadButton p) { return !(shared_go_to_menu && MenuPadButton(b, p)) && pad_is(p); });
}

}  // namespace

std::string_view ActionName(Action action) {
  const auto i = static_cast<std::size_t>(action);
  // The bound check covers values cast from outside the enum.
  return i < kActionCount ? kActionNames[i] : "?";
}

ActionBindings ActionBindings::Defaults() {
  ActionBindings b;
  b.KeysOf(Action::Jump) = {Key::Space};
  b.KeysOf(Action::Attack) = {Key::A};
  b.KeysOf(Action::Skill1) = {Key::Num1};
  b.KeysOf(Action::Skill2) = {Key::Num2};
  b.KeysOf(Action::Skill3) = {Key::Num3};
  b.KeysOf(Action::Potion) = {Key::D};
  b.KeysOf(Action::Magnet) = {Key::S};
  b.KeysOf(Action::Auto) = {Key::Tab};
  b.KeysOf(Action::Back) = {Key::Escape};
  b.KeysOf(Action::MoveLeft) = {Key::Left};
  b.KeysOf(Action::MoveRight) = {Key::Right};
  b.KeysOf(Action::MoveUp) = {Key::Up};
  b.KeysOf(Action::MoveDown) = {Key::Down};
  // Space is shared with Jump, as the arrows are with the Move actions; this works because menu
  // actions are deaf while no menu is open.
  b.KeysOf(Action::Confirm) = {Key::Enter, Key::Space};
  b.KeysOf(Action::MenuLeft) = {Key::Left};
  b.KeysOf(Action::MenuRight) = {Key::Right};
  b.KeysOf(Action::MenuUp) = {Key::Up};
  b.KeysOf(Action::MenuDown) = {Key::Down};
  b.PadButtonsOf(Action::Jump) = {PadButton::A};
  b.PadButtonsOf(Action::Attack) = {PadButton::X, PadButton::B};
  b.PadButtonsOf(Action::Skill1) = {PadButton::LeftShoulder};
  b.PadButtonsOf(Action::Skill2) = {PadButton::RightShoulder};
  b.PadButtonsOf(Action::Skill3) = {PadButton::Y};
  b.PadButtonsOf(Action::Back) = {PadButton::Back, PadButton::Start};
  b.PadButtonsOf(Action::Confirm) = {PadButton::A};
  b.PadButtonsOf(Action::Cancel) = {PadButton::B};
  b.PadButtonsOf(Action::MenuLeft) = {PadButton::Left};
  b.PadButtonsOf(Action::MenuRight) = {PadButton::Right};
  b.PadButtonsOf(Action::MenuUp) = {PadButton::Up};
  b.PadButtonsOf(Action::MenuDown) = {PadButton::Down};
  return b;
}

bool Actions::Held(Action action) {
  // The menu state is read on each call, so a Jump key still held down stops counting as soon as a
  // menu opens.
  return AnyBound(action, [](Key k) { return Input::GetKey(k); }, &Input::PadButtonHeld);
}

bool Actions::Pressed(Action action) {
  return AnyBound(action, [](Key k) { return Input::GetKeyDown(k); }, &Input::PadButtonDown);
}

Vec2 Actions::MoveAxis() {
  const ActionState& s = State();
  // A registered stick is read even while a menu is open; only the pad fallback goes to zero then.
  if (!s.sticks.empty() && s.sticks.back().read) return s.sticks.back().read();
  return MenuOpen() ? Vec2{} : Input::PadAxes();
}

void Actions::OpenMenu() { ++State().open_menus; }

// Never below none: a reset may come between an open and its close.
void Actions::CloseMenu() { State().open_menus = std::max(0, State().open_menus - 1); }

bool Actions::MenuOpen() { return State().open_menus > 0; }

bool Actions::IsMenuAction(Action action) {
  // Relies on the enum order: Confirm and everything after it belong to the menu, so a new field
  // action must go before Confirm.
  return static_cast<std::size_t>(action) >= static_cast<std::size_t>(Action::Confirm);
}

SubscriptionId Actions::SetStick(std::function<Vec2()> read) {
  ActionState& s = State();
  // Ids start at 1 and aren't reused, so a late ClearStick can't remove someone else's stick.
  const SubscriptionId id = ++s.next_stick;
  s.sticks.push_back({id, std::move(read)});
  return id;
}

void Actions::ClearStick(SubscriptionId id) {
  // Removal works in any order: clearing the newest stick brings back the one before it, clearing
  // an older one leaves the newest in charge, and an unknown id changes nothing.
  std::erase_if(State().sticks, [id](const StickReader& r) { return r.id == id; });
}

const ActionBindings& Actions::Bindings() { return State().bindings; }

void Actions::SetBindings(ActionBindings bindings) { State().bindings = std::move(bindings); }

void Actions::Reset() {
  // Registered sticks and their id counter are kept, so ids already handed out still work with
  // ClearStick.
  State().bindings = ActionBindings::Defaults();
  State().open_menus = 0;
}

}  // namespace engine
