#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/component.h"

namespace dotori {

class PlayerController;

// The feet of the character: a trigger zone that tells the controller when it stands on the
// floor ("Ground") or on a platform ("Block"). Rising through a platform is not landing.
class GroundSensor : public engine::Component {
 public:
  engine::ComponentRef<PlayerController> m_root;

  void Awake() override;
  void OnTriggerStay(engine::Collider2D& other) override;
  void OnTriggerExit(engine::Collider2D& other) override;

 private:
  static bool IsGround(const engine::Collider2D& other);
};

}  // namespace dotori
