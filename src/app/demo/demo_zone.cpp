/*
 * Tints a sprite according to whether the player is inside: trigger reports set or clear a flag,
 * and the next update turns it into a colour.
 */
#include "app/demo/demo_zone.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"

namespace dotori::app {

void DemoZone::Awake() {
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite_ = sprite->RefAs(sprite);
}

void DemoZone::OnTriggerStay(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  occupied_ = true;
  // Counts stay reports, not visits, and leaving does not reset it.
  ++stay_reports_;
}

void DemoZone::OnTriggerExit(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) occupied_ = false;
}

void DemoZone::Update() {
  if (auto* sprite = sprite_.Get()) {
    sprite->SetColor(occupied_ ? engine::Color{255, 240, 120, 255} : engine::Color{120, 120, 160, 150});
  }
}

}  // namespace dotori::app
