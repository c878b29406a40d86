#pragma once

#include "platform/core/component.h"

namespace dotori {

// The buttons of a small dialog: close it, or leave a review on the store page and close it.
class DialogButtonEvent : public engine::Component {
 public:
  void CloseButton();
  void ReviewButton();
};

}  // namespace dotori
