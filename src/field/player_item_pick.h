#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace dotori {

// On the character's pick-up area: every physics step it touches a collectable drop, the drop
// goes into the inventory or the purse. A full inventory leaves the drop where it lies and
// shows `alert_msg`.
class PlayerItemPick : public engine::Component {
 public:
  // Codes above this are equipment; 0 up to it are items.
  static constexpr int LAST_ITEM_CODE = 4999;
  // New equipment starts with this many upgrade slots, plus the upgrade-count skill's power.
  static constexpr int BASE_UPGRADE_SLOTS = 20;
  static constexpr int UPGRADE_SLOT_SKILL = 5;

  enum class PickResult {
    Taken,
    Full,  // the inventory has no room for it
    Left,  // not collectable (yet): a young item, a bad code, or no drop at all
  };

  // The HUD notice that the inventory is full.
  engine::ObjectRef alert_msg;

  void OnTriggerStay(engine::Collider2D& other) override;

  // Puts what `drop` is worth into the inventory or the purse. The caller removes a drop that
  // was taken; the magnet shares this rule.
  static PickResult TakeDrop(const engine::GameObject& drop);
};

}  // namespace dotori
