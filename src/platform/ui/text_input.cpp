/*
 * Edits a line of text from the frame's keyboard input and shows it through labels. While the
 * field is focused, Update applies Backspace, then typed text, then Enter, and Refresh rebuilds
 * what the label shows. The composition and the caret are added only to the shown copy, so
 * listeners and text() do not see them.
 */
#include "platform/ui/text_input.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/utf8.h"

namespace engine {
namespace {

constexpr double kCaretBlinkSeconds = 0.5;

}  // namespace

void TextInput::Awake() {
  if (!label_) {
    if (Label* own = gameObject().GetComponentInChildren<Label>(true)) SetTextLabel(*own);
  }
  Refresh();
}

void TextInput::SetTextLabel(Label& label) {
  label_ = label.RefAs(&label);
  label.rich_text = false;
  Refresh();
}

void TextInput::SetPlaceholder(Label& label) {
  placeholder_ = label.RefAs(&label);
  Refresh();
}

void TextInput::SetText(std::string_view text) {
  // Filtered before it is cut, so only characters that survive count against the limit.
  const std::string clean = PrintableUtf8(text);
  text_ = character_limit > 0 ? std::string(FirstCodePoints(clean, character_limit)) : clean;
  Refresh();
}

void TextInput::Focus() {
  if (!interactable) return;
  focused_ = true;
  Refresh();
}

void TextInput::EndEdit() {
  if (!focused_) return;
  // Cleared before the listeners run, so a listener that calls EndEdit again returns at once, and
  // Refresh has already taken the caret away.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

bool TextInput::OnPointerDown(const PointerEvent&) {
  Focus();
  return true;
}

void TextInput::OnFocusLost() { EndEdit(); }

// Hidden (or torn down with the scene) while edited: the edit stops without telling anyone, since
// the listeners may be going away too. A window's close button ends the edit first anyway: its
// press lands elsewhere.
void TextInput::OnDisable() {
  focused_ = false;
  Refresh();
}

void TextInput::Update() {
  if (!focused_) return;
  if (!interactable) {
    EndEdit();
    return;
  }
  // Whole texts are compared, so erasing a character and typing the same one within a frame
  // reports no change.
  const std::string before = text_;
  if (Input::GetKeyDown(Key::Backspace)) PopCodePoint(text_);
  Type(Input::TextTyped());
  // Told before Enter is handled, so a last change reaches onValueChanged before onEndEdit.
  if (text_ != before) onValueChanged.Invoke(text_);
  if (Input::GetKeyDown(Key::Enter)) {
    EndEdit();
    return;
  }
  Refresh();
}

void TextInput::Type(std::string_view typed) {
  const std::string clean = PrintableUtf8(typed);
  if (character_limit == 0) {
    text_ += clean;
    return;
  }
  const std::size_t have = CountCodePoints(text_);
  // The text can be longer than the limit if the limit was lowered later. Returning here also
  // keeps the unsigned subtraction below from wrapping round.
  if (have >= character_limit) return;
  text_ += FirstCodePoints(clean, character_limit - have);
}

void TextInput::Refresh() {
  if (Label* label = label_.Get()) {
    std::string shown = text_;
    if (focused_) {
      shown += PrintableUtf8(Input::TextComposing());
      // On for the first half of each one-second cycle: time 3.2 leaves 0.2 and shows the caret,
      // 3.7 leaves 0.7 and hides it.
      const bool caret_on = std::fmod(Time::UnscaledTime(), 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
      if (caret_on) shown += "|";
    }
    label->SetText(shown);
  }
  if (Label* placeholder = placeholder_.Get()) {
    // A composition in progress hides the placeholder although text_ is still empty.
    const bool empty = text_.empty() && !(focused_ && !Input::TextComposing().empty());
    placeholder->gameObject().SetActive(empty);
  }
}

}  // namespace engine
