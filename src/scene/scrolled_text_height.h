#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace dotori {

// Sits on the content of a scroll list that holds one long text: keeps the content as tall as
// the text needs (plus `padding`), so a long stat text scrolls instead of running over the
// buttons below it, and goes back to the top when the text changes.
class ScrolledTextHeight : public engine::Component {
 public:
  engine::ComponentRef<engine::Label> text;
  float padding = 0.0f;

  void Update() override;

 private:
  std::string measured_;
  bool measured_once_ = false;
};

// A long text on a plain `ground` in a scroll list filling `view`; answers the text.
engine::Label& BuildScrolledText(engine::GameObject& view, const char* name, int font_size, engine::Color ground);

}  // namespace dotori
