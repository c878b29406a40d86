/*
 * Keeps the character controller's ground flags up to date from the contacts of the feet's
 * trigger. Awake finds the controller at the top of the hierarchy; after that, stay contacts set
 * the flags and an exit clears is_ground.
 */
#include "field/ground_sensor.h"

#include "field/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace dotori {

void GroundSensor::Awake() {
  engine::GameObject* root = &gameObject();
  while (root->parent() != nullptr) root = root->parent();
  if (PlayerController* controller = root->GetComponent<PlayerController>()) {
    m_root = controller->RefAs(controller);
  }
}

bool GroundSensor::IsGround(const engine::Collider2D& other) {
  return other.gameObject().CompareTag("Ground") || other.gameObject().CompareTag("Block");
}

void GroundSensor::OnTriggerStay(engine::Collider2D& other) {
  PlayerController* controller = m_root.Get();
  if (controller == nullptr || !IsGround(other)) return;
  // Updated even while rising, unlike is_ground below, which needs a vertical speed of zero or
  // less.
  controller->is_downjump_groundcheck = other.gameObject().CompareTag("Ground");
  const engine::Rigidbody2D* body = controller->m_rigidbody.Get();
  if (body == nullptr || body->velocity().y <= 0.0f) controller->is_ground = true;
}

void GroundSensor::OnTriggerExit(engine::Collider2D& other) {
  PlayerController* controller = m_root.Get();
  if (controller == nullptr || !IsGround(other)) return;
  // Leaving one surface clears the flag even if another is still touched; the next stay contact
  // sets it again.
  controller->is_ground = false;
}

}  // namespace dotori
