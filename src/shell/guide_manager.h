#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Label;
}

namespace dotori {

// The six reference pages of the guide window, each opened by its own guide button.
class GuideManager : public engine::Component {
 public:
  static constexpr int COUNT = 6;

  std::array<std::string, COUNT> guide_msg;
  engine::ComponentRef<engine::Label> guide_text;

  GuideManager();

  // Page `index` (0 stats and rebirth, 1 bosses, 2 monsters, 3 inventory, 4 enchanting, 5 random
  // box) in the guide window; an index outside 0..5 opens nothing.
  void OpenGuideButton(int index);
  void CloseGuideButton();
};

}  // namespace dotori
