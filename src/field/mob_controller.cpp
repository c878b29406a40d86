#include "field/mob_controller.h"

#include "field/field_mob_data.h"
#include "field/field_names.h"
#include "field/mob_numbers.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/animator.h"

namespace dotori {

void MobController::Awake() {
  if (engine::GameObject* model = gameObject().FindChild(field_names::kModel)) {
    m_model = model->Ref();
    if (auto* anim = model->GetComponent<engine::Animator>()) m_anim = anim->RefAs(anim);
  }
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
  const engine::Vec2 scale = gameObject().localScale();
  if (mob_numbers::TruncateToInt32(gameObject().position().x) == mob_numbers::TruncateToInt32(target_pos_x)) {
    gameObject().SetLocalScale({-scale.x, 1.0f});
    target_pos_x = -target_pos_x;
    return;
  }
  if (is_move) Move();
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
  gameObject().SetPosition(gameObject().position() + step);
}

}  // namespace dotori
