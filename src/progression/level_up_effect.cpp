#include "progression/level_up_effect.h"

#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "shell/self_destroy.h"

namespace dotori {
namespace {

// Over the character and the drops.
constexpr int kEffectOrder = 25;
// A little longer than the animation, which holds its last, empty picture.
constexpr float kEffectLife = 1.2f;

void BuildLevelUpEffect(engine::GameObject& root) {
  root.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kEffectOrder);
  root.AddComponent<engine::Animator>().LoadTable(kLevelUpEffect);
  root.AddComponent<SelfDestroy>().destroy_time = kEffectLife;
}

}  // namespace

void RegisterLevelUpEffect() { engine::Templates::Register(kLevelUpEffect, BuildLevelUpEffect); }

}  // namespace dotori
