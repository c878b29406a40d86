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
};

ActionState& State() {
  static ActionState state;
  return state;
}

constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "Jump", "Attack", "Skill1", "Skill2", "Skill3", "Potion", "Magnet", "Auto", "Back",
    "MoveLeft", "MoveRight", "MoveUp", "MoveDown"};

template <class Ask>
bool AnyBound(Action action, Ask key_is, bool (*pad_is)(PadButton)) {
  const ActionBindings& b = State().bindings;
  const auto& keys = b.KeysOf(action);
  const auto& pads = b.PadButtonsOf(action);
  return std::any_of(keys.begin(), keys.end(), key_is) || std::any_of(pads.begin(), pads.end(), pad_is);
}

}  // namespace

std::string_view ActionName(Action action) {
  const auto i = static_cast<std::size_t>(action);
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
  b.PadButtonsOf(Action::Jump) = {PadButton::Jump};
  b.PadButtonsOf(Action::Attack) = {PadButton::Attack};
  b.PadButtonsOf(Action::Skill1) = {PadButton::Skill1};
  b.PadButtonsOf(Action::Skill2) = {PadButton::Skill2};
  b.PadButtonsOf(Action::Skill3) = {PadButton::Skill3};
  b.PadButtonsOf(Action::Back) = {PadButton::Back, PadButton::Start};
  return b;
}

bool Actions::Held(Action action) {
  return AnyBound(action, [](Key k) { return Input::GetKey(k); }, &Input::PadButtonHeld);
}

bool Actions::Pressed(Action action) {
  return AnyBound(action, [](Key k) { return Input::GetKeyDown(k); }, &Input::PadButtonDown);
}

Vec2 Actions::MoveAxis() {
  const ActionState& s = State();
  if (!s.sticks.empty() && s.sticks.back().read) return s.sticks.back().read();
  return Input::PadAxes();
}

SubscriptionId Actions::SetStick(std::function<Vec2()> read) {
  ActionState& s = State();
  const SubscriptionId id = ++s.next_stick;
  s.sticks.push_back({id, std::move(read)});
  return id;
}

void Actions::ClearStick(SubscriptionId id) {
  std::erase_if(State().sticks, [id](const StickReader& r) { return r.id == id; });
}

const ActionBindings& Actions::Bindings() { return State().bindings; }

void Actions::SetBindings(ActionBindings bindings) { State().bindings = std::move(bindings); }

void Actions::Reset() { State().bindings = ActionBindings::Defaults(); }

}  // namespace engine
