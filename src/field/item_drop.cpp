/*
 * Starts a drop's life: Awake keeps references to its body and picture, throws it up with a random
 * sideways push and schedules the item tag.
 */
#include "field/item_drop.h"

#include "field/drop_names.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody_2d.h"
#include "shell/game_manager.h"

namespace dotori {

void ItemDrop::Awake() {
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) item_rigid = body->RefAs(body);
  // The drop template creates the picture before it adds this component, so the child already
  // exists here.
  if (gameObject().ChildCount() > 0) item_transfrom = gameObject().Child(0).Ref();

  // Boss drops scatter wider and higher, over the whole arena.
  const float toss = GameManager::boss_mode ? kBossToss : kFieldToss;
  const float lift = GameManager::boss_mode ? kBossLift : kFieldLift;
  if (engine::Rigidbody2D* body = item_rigid.Get()) {
    body->AddImpulse({engine::Random::Range(-toss, toss), lift});
  }
  Invoke([this] { SetTag(); }, kTagDelay);
}

void ItemDrop::SetTag() {
  // A coin keeps its gold tag.
  if (!gameObject().CompareTag(drop_names::kGoldTag)) gameObject().SetTag(drop_names::kItemTag);
}

}  // namespace dotori
