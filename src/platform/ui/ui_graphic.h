#pragma once

#include "platform/core/component.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class UiPainter;

// Something a UI object shows (a picture, a text). `raycast_target` makes it catch the pointer,
// so a window's background keeps taps from reaching what lies behind it.
class UiGraphic : public Component {
 public:
  bool raycast_target = true;

  virtual void Draw(UiPainter& painter, const UiPlacement& placement) = 0;
};

}  // namespace engine
