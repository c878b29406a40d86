/*
 * Supplies the animator controller for a mob kind. A table found under the template path wins;
 * otherwise a four-state machine is assembled in code around the same path, and a new one is
 * allocated on each such call.
 */
#include "field/mob_animation.h"

#include "field/mob_art.h"
#include "platform/render/animation_tables.h"

namespace dotori {
namespace {

// Gives a state its single picture: "Mob/mob03" and "Run" make "Mob/mob03/Run_0".
std::string FramePath(const std::string& template_path, const char* state) {
  return template_path + "/" + state + "_0";
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MobAnimation::ForKind(const std::string& template_path) {
  if (auto table = engine::AnimationTables::Find(template_path)) return table;
  return Fallback(template_path);
}

std::shared_ptr<const engine::AnimatorController> MobAnimation::Fallback(const std::string& template_path) {
  using engine::AnimationCondition;
  auto c = std::make_shared<engine::AnimatorController>();
  c->default_state = mob_art::kStandState;
  c->parameters[mob_art::kRunParameter] = false;
  c->AddState(mob_art::kStandState, {FramePath(template_path, mob_art::kStandState)}, 0.8f, true);
  c->AddState(mob_art::kRunState, {FramePath(template_path, mob_art::kRunState)}, kRunLength, true);
  c->AddState(mob_art::kHitState, {FramePath(template_path, mob_art::kHitState)}, kHitLength, false);
  c->AddState(mob_art::kDieState, {FramePath(template_path, mob_art::kDieState)}, kDieLength, false);
  // Standing and running follow the run parameter alone. No transition leads into Hit or Die:
  // MobHit enters them with Animator::Play.
  c->AddTransition(mob_art::kStandState, mob_art::kRunState, {AnimationCondition{mob_art::kRunParameter, true}});
  c->AddTransition(mob_art::kRunState, mob_art::kStandState, {AnimationCondition{mob_art::kRunParameter, false}});
  // The two ways out of Hit test opposite values of one parameter, so exactly one applies. Die
  // gets no way out.
  c->AddTransition(mob_art::kHitState, mob_art::kRunState, {AnimationCondition{mob_art::kRunParameter, true}}, true);
  c->AddTransition(mob_art::kHitState, mob_art::kStandState, {AnimationCondition{mob_art::kRunParameter, false}},
                   true);
  return c;
}

}  // namespace dotori
