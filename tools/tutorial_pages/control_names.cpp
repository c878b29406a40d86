/*
 * Turns the default bindings of an action into the short texts printed on key caps. KeyCaps and
 * PadCaps take the default bindings anew on each call and pass every bound key or button through
 * KeyCapText or PadCapText, keeping the order the bindings give. An action with nothing bound
 * yields an empty list, not an error.
 */
#include "tutorial_pages/control_names.h"

#include "platform/input/input.h"

namespace dotori::pages {

std::string KeyCapText(engine::Key key) {
  switch (key) {
    case engine::Key::Left: return "←";
    case engine::Key::Right: return "→";
    case engine::Key::Up: return "↑";
    case engine::Key::Down: return "↓";
    // Only the arrows need a symbol of their own; other keys go by the engine's name for them.
    default: return std::string(engine::KeyName(key));
  }
}

std::string PadCapText(engine::PadButton button) {
  switch (button) {
    case engine::PadButton::A: return "A";
    case engine::PadButton::B: return "B";
    case engine::PadButton::X: return "X";
    case engine::PadButton::Y: return "Y";
    case engine::PadButton::LeftShoulder: return "LB";
    case engine::PadButton::RightShoulder: return "RB";
    case engine::PadButton::Start: return "Start";
    case engine::PadButton::Back: return "Back";
    case engine::PadButton::Left: return "←";
    case engine::PadButton::Right: return "→";
    case engine::PadButton::Up: return "↑";
    case engine::PadButton::Down: return "↓";
    // Count is no real button, so it leaves the switch and gets the "?" below, as does a value
    // outside the enum.
    case engine::PadButton::Count: break;
  }
  return "?";
}

std::vector<std::string> KeyCaps(engine::Action action) {
  const engine::ActionBindings bindings = engine::ActionBindings::Defaults();
  std::vector<std::string> caps;
  for (engine::Key key : bindings.KeysOf(action)) caps.push_back(KeyCapText(key));
  return caps;
}

std::vector<std::string> PadCaps(engine::Action action) {
  const engine::ActionBindings bindings = engine::ActionBindings::Defaults();
  std::vector<std::string> caps;
  for (engine::PadButton button : bindings.PadButtonsOf(action)) {
    caps.push_back(PadCapText(button));
  }
  return caps;
}

}  // namespace dotori::pages
