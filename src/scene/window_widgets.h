#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace dotori::ui {

// A handler that runs `operation` on a component while it exists; a removed one is skipped.
template <class T, class... A>
std::function<void()> Call(T& component, void (T::*operation)(A...), A... args) {
  engine::ComponentRef<T> ref = component.RefAs(&component);
  return [ref, operation, args...] {
    if (T* c = ref.Get()) (c->*operation)(args...);
  };
}

// Ink-coloured text in a box of `size` at `position` from the parent's top-left corner.
engine::Label& InkText(engine::GameObject& parent, std::string name, std::string_view text, int font_size,
                       engine::Vec2 position, engine::Vec2 size);
// A captioned button of `size` at `position` from the parent's top-left corner.
engine::GameObject& SmallButton(engine::GameObject& parent, std::string name, std::string_view caption,
                                engine::Vec2 position, engine::Vec2 size, std::function<void()> on_click);
// A hidden dialog panel centred in its parent, with a "Message" label and an OK button that
// hides it; the returned label is the message.
engine::Label& WindowDialog(engine::GameObject& parent, std::string name, std::string_view message,
                            engine::GameObject** dialog_out);

}  // namespace dotori::ui
