#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {

class Button;

// Marks a window (or a box over one) whose buttons the keyboard and the pad reach: while it is
// shown, a menu is open for the action layer, and the top-most shown scope holds the selection.
class FocusScope : public Component {
 public:
  // Where the selection starts when the scope comes to the top: an object with a button, or a
  // folder (a grid) whose first shown child with a button takes it. Unset: the first button.
  ObjectRef first_focus;
  // The button selected when the scope last lost the top, to come back to.
  ComponentRef<Button> last_focus;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
