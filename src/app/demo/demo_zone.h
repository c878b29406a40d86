#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class SpriteRenderer;
}

namespace dotori::app {

// A trigger zone that lights up while the character stands in it.
class DemoZone : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
  void OnTriggerStay(engine::Collider2D& other) override;
  void OnTriggerExit(engine::Collider2D& other) override;
  bool lit() const { return occupied_; }
  int stay_reports() const { return stay_reports_; }

 private:
  engine::ComponentRef<engine::SpriteRenderer> sprite_;
  bool occupied_ = false;
  int stay_reports_ = 0;
};

}  // namespace dotori::app
