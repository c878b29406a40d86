#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Rigidbody2D;
}

namespace dotori {

// On every drop object: tosses it into the air when it appears and makes an item or a piece of
// equipment collectable one second later (a coin is collectable at once). What the drop is lies
// in its name: the gold amount for a coin, the code for an item or a piece.
class ItemDrop : public engine::Component {
 public:
  // Seconds before an item may be picked up.
  static constexpr float kTagDelay = 1.0f;
  static constexpr float kFieldToss = 1.0f;
  static constexpr float kFieldLift = 5.0f;
  static constexpr float kBossToss = 5.0f;
  static constexpr float kBossLift = 7.0f;

  engine::ComponentRef<engine::Rigidbody2D> item_rigid;
  // The first child, which shows the picture.
  engine::ObjectRef item_transfrom;

  void Awake() override;

  void SetTag();
};

}  // namespace dotori
