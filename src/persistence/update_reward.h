#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace dotori {

// The one-time gift for players of the updated version.
class UpdateReward : public engine::Component {
 public:
  static constexpr float kGiftDelay = 5.0f;
  static constexpr std::int32_t kGiftCount = 10;

  void Start() override;

  void UpdateVersion35();
  void AppendItem(std::int32_t code);

  // The dialog announcing the gift; set by the scene's layout.
  engine::ObjectRef v35_dialog;
};

}  // namespace dotori
