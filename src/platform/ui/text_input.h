#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/object_ref.h"
#include "platform/ui/callback_list.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_widget.h"

namespace engine {

// A one-line text field. A tap gives it the keyboard; typed text (already composed by the
// system's input method, so Hangul arrives as syllables) is added up to `character_limit`
// characters, Backspace takes one character back, and the composition in progress shows after
// the text. Enter or a tap elsewhere ends the edit and tells `onEndEdit`; hiding the field stops
// the edit quietly.
class TextInput : public UiWidget {
 public:
  CallbackList<const std::string&> onValueChanged;
  CallbackList<const std::string&> onEndEdit;

  std::size_t character_limit = 0;  // in characters; 0 for no limit
  bool interactable = true;

  const std::string& text() const { return text_; }
  // Cut to the limit; listeners are not told.
  void SetText(std::string_view text);
  bool focused() const { return focused_; }
  void Focus();
  void EndEdit();

  // The label that shows the text (drawn without markup), and the one shown while it is empty.
  void SetTextLabel(Label& label);
  void SetPlaceholder(Label& label);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  bool OnPointerDown(const PointerEvent& event) override;
  void OnFocusLost() override;

 private:
  void Type(std::string_view typed);
  void Refresh();

  std::string text_;
  bool focused_ = false;
  ComponentRef<Label> label_;
  ComponentRef<Label> placeholder_;
};

}  // namespace engine
