#pragma once

#include "platform/core/component.h"

namespace dotori {

// The buttons of a small dialog: close it, leave a review on the store page and close it, or end
// the game (which saves, as every end of the app does).
class DialogButtonEvent : public engine::Component {
 public:
  void CloseButton();
  void ReviewButton();
  void QuitButton();
};

}  // namespace dotori
