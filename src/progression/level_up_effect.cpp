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
// A little longer than the animation's 1.4 s: long enough to read in the middle of a fight, gone
// before the next level-up may come (two seconds later at the soonest).
constexpr float kEffectLife = 1.5f;

void BuildLevelUpEffect(engine::GameObject& root) {
  root.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kEffectOrder);
  root.AddComponent<engine::Animator>().LoadTable(kLevelUpEffect);
  root.AddComponent<SelfDestroy>().destroy_time = kEffectLife;
}

}  // namespace

void RegisterLevelUpEffect() { engine::Templates::Register(kLevelUpEffect, BuildLevelUpEffect); }

}  // namespace dotori
