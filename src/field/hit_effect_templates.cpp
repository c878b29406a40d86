/*
 * Registers one template per attack type, each under the path that also names its animation table.
 * An instance gets a renderer, an animator loaded from that table and a timer that removes it
 * after kHitEffectLife.
 */
#include "field/hit_effect_templates.h"

#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/zero_padded.h"
#include "shell/self_destroy.h"

namespace dotori {
namespace {

// Over the mobs and the character.
constexpr int kEffectOrder = 22;

void BuildHitEffect(engine::GameObject& root, const std::string& path) {
  root.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kEffectOrder);
  root.AddComponent<engine::Animator>().LoadTable(path);
  root.AddComponent<SelfDestroy>().destroy_time = kHitEffectLife;
}

}  // namespace

// Type 7 gives "Effect/skill_effect07".
std::string HitEffectPath(int type) {
  return "Effect/skill_effect" + engine::ZeroPadded(type, 2);
}

void RegisterHitEffectTemplates() {
  for (int type = 0; type < kHitEffectCount; ++type) {
    const std::string path = HitEffectPath(type);
    // The path is captured by copy because the local one ends with each pass of the loop, long
    // before the builder runs.
    engine::Templates::Register(path, [path](engine::GameObject& root) { BuildHitEffect(root, path); });
  }
}

}  // namespace dotori
