#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// A hook on the advertisement dialog: each showing announces that an advertisement may be
// wanted. Nothing in the game listens yet.
class AdsReload : public engine::Component {
 public:
  static inline engine::Event<> AdsLoad;

  void OnEnable() override;
};

}  // namespace dotori
