#include "field/mob_controller.h"

#include "field/field_mob_data.h"
#include "field/field_names.h"
#include "field/mob_numbers.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"

namespace dotori {

void MobController::Awake() {
  if (engine::GameObject* model = gameObject().FindChild(field_names::kModel)) {
    m_model = model->Ref();
    if (auto* anim = model->GetComponent<engine::Animator>()) m_anim = anim->RefAs(anim);
  }
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) m_body = body->RefAs(body);
  // Half the mobs start facing right; the template faces left.
  if (engine::Random::Range(0, 2) == 0) {
    gameObject().SetLocalScale({-1.0f, 1.0f});
    target_pos_x = MAX_POS;
  }
  is_move = false;
  if (engine::Animator* anim = m_anim.Get()) anim->SetBool("is_run", false);
  Invoke([this] { StartMove(); }, kStartDelay);
  m_default_data = FieldMobKind();
  m_level_data = FieldMobLevel();
}

void MobController::Update() {
  StopSideways();
  const engine::Vec2 scale = gameObject().localScale();
  if (mob_numbers::TruncateToInt32(gameObject().position().x) == mob_numbers::TruncateToInt32(target_pos_x)) {
    gameObject().SetLocalScale({-scale.x, 1.0f});
    target_pos_x = -target_pos_x;
    return;
  }
  if (is_move) Move();
}

// Only the walk moves a mob sideways. A fall off a platform's edge leaves some sideways speed in
// its body, which would otherwise carry it on for good: faster one way, slower the other, and
// drifting while it stands.
void MobController::StopSideways() {
  engine::Rigidbody2D* body = m_body.Get();
  if (body == nullptr) return;
  const engine::Vec2 velocity = body->velocity();
  if (velocity.x != 0.0f) body->SetVelocity({0.0f, velocity.y});
}

void MobController::StartMove() {
  is_move = true;
  if (engine::Animator* anim = m_anim.Get()) anim->SetBool("is_run", true);
}

void MobController::Move() {
  const engine::Animator* anim = m_anim.Get();
  if (anim == nullptr || !anim->IsName("Run")) return;
  const float scale_x = gameObject().localScale().x;
  float direction = 0.0f;
  if (scale_x == 1.0f) {
    direction = -1.0f;
  } else if (scale_x == -1.0f) {
    direction = 1.0f;
  } else {
    return;
  }
  const engine::Vec2 step{direction * m_default_data.speed * engine::Time::DeltaTime(), 0.0f};
  if (engine::Rigidbody2D* body = m_body.Get()) {
    body->MovePosition(gameObject().position() + step);
  } else {
    gameObject().SetPosition(gameObject().position() + step);
  }
}

}  // namespace dotori
