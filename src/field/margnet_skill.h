#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
}

namespace dotori {

// The item magnet button: takes every collectable drop on the map at once, then cools down for
// 30 seconds. The time since the last use is kept in the stored settings, so the cool-down goes
// on over scene reloads and restarts.
class MargnetSkill : public engine::Component {
 public:
  static constexpr float COOL_TIME = 30.0f;

  // The shade over the button that sweeps away as the cool-down runs out.
  engine::ComponentRef<engine::Image> cool_img;
  // The folder the drops lie under.
  engine::ObjectRef item_folder;
  bool margnet_lock = true;
  // Seconds since the last use.
  float time = 0.0f;

  void Awake() override;
  void Update() override;

  void MargnetButton();
};

}  // namespace dotori
