/*
 * Spawns a short-lived effect on the character when a skill animation sends "SkillEffect". The
 * templates have to be registered before the first cast, since casting only instantiates one by
 * its path. That same path also names the animation table, which supplies both the pictures and
 * the lifetime.
 */
#include "field/skill_cast_effect.h"

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/zero_padded.h"
#include "platform/render/animation_tables.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "shell/self_destroy.h"

namespace dotori {
namespace {

// Over the character, under the hit effects on the mobs.
constexpr int kCastEffectOrder = 21;
// Without pictures the effect still goes away.
constexpr float kLifeWithoutArt = 0.5f;

float LifeOf(const std::string& path) {
  const std::shared_ptr<const engine::AnimatorController> table = engine::AnimationTables::Find(path);
  if (!table) return kLifeWithoutArt;
  const engine::AnimationState* play = table->FindState("Play");
  // Written as a negated test so that a NaN length falls back as well as zero or a negative one.
  if (play == nullptr || !(play->Length() > 0.0f)) return kLifeWithoutArt;
  return play->Length();
}

void BuildCastEffect(engine::GameObject& root, const std::string& path) {
  root.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kCastEffectOrder);
  root.AddComponent<engine::Animator>().LoadTable(path);
  root.AddComponent<SelfDestroy>().destroy_time = LifeOf(path);
}

}  // namespace

void SkillCastEffect::Awake() {
  OnMessage<int>("SkillEffect", [this](const int& skill) { SkillEffect(skill); });
}

void SkillCastEffect::SkillEffect(int skill) {
  // Only 1 to 7 have a template; other numbers are dropped before a path is built.
  if (skill < 1 || skill > kSkillCastEffectCount) return;
  scene().Instantiate(SkillCastEffectPath(skill), &gameObject());
}

// Skill 3 gives "Effect/skill_cast03". Registration and casting both use this function, so their
// names cannot drift apart.
std::string SkillCastEffectPath(int skill) { return "Effect/skill_cast" + engine::ZeroPadded(skill, 2); }

void RegisterSkillCastEffectTemplates() {
  for (int skill = 1; skill <= kSkillCastEffectCount; ++skill) {
    const std::string path = SkillCastEffectPath(skill);
    // The path is captured by value because the builder runs long after this loop's string is
    // gone.
    engine::Templates::Register(path, [path](engine::GameObject& root) { BuildCastEffect(root, path); });
  }
}

}  // namespace dotori
