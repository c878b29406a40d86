#include "field/character_animation.h"

#include "field/field_art.h"
#include "platform/render/animation_tables.h"

namespace dotori {
namespace {

constexpr int kNoArgument = -1;

// The pictures of a state and their pace: the character's own art, else the demo hero's lending
// state, each at its own frame time. When the timeline is longer than the pictures (a lingering
// skill), the last picture is held until it ends.
engine::AnimationState PicturesFor(const CharacterAnimation::StateSpec& spec, const engine::AnimatorController* art,
                                   const engine::AnimatorController* fallback) {
  const engine::AnimationState* source = nullptr;
  if (art != nullptr) source = art->FindState(spec.name);
  if ((source == nullptr || source->frames.empty()) && fallback != nullptr) {
    source = fallback->FindState(spec.fallback_art_state);
  }
  engine::AnimationState state;
  if (source == nullptr || source->frames.empty() || !(source->frame_duration > 0.0f)) {
    // No pictures at all (a run without assets): one empty frame keeps the timeline's length.
    state.frames = {engine::AnimationFrame{}};
    state.frame_duration = spec.length;
    return state;
  }
  state.frames = source->frames;
  state.frame_duration = source->frame_duration;
  if (!spec.loop) {
    while (static_cast<float>(state.frames.size()) * state.frame_duration < spec.length) {
      state.frames.push_back(state.frames.back());
    }
  }
  return state;
}

void AddMovingTransitions(engine::AnimatorController& c) {
  using engine::AnimationCondition;
  c.AddTransition("Idle", "Jump", {AnimationCondition{"is_ground", false}});
  c.AddTransition("Idle", "Sit", {AnimationCondition{"is_sit", true}});
  c.AddTransition("Idle", "Run", {AnimationCondition{"is_run", true}});
  c.AddTransition("Run", "Jump", {AnimationCondition{"is_ground", false}});
  c.AddTransition("Run", "Sit", {AnimationCondition{"is_sit", true}});
  c.AddTransition("Run", "Idle", {AnimationCondition{"is_run", false}});
  c.AddTransition("Jump", "Idle", {AnimationCondition{"is_ground", true}});
  c.AddTransition("Sit", "Jump", {AnimationCondition{"is_ground", false}});
  c.AddTransition("Sit", "Idle", {AnimationCondition{"is_sit", false}});
}

}  // namespace

const std::vector<CharacterAnimation::StateSpec>& CharacterAnimation::States() {
  // Every attack opens with the swing sound; the areas are shown between their two points. Each
  // skill shows its own cast effect just before its first hit.
  static const std::vector<StateSpec> states = {
      {"Idle", "Idle", 0.8f, true, {}},
      {"Run", "Run", 0.6f, true, {}},
      {"Jump", "Jump", 0.4f, true, {}},
      {"Sit", "Idle", 0.8f, true, {}},
      {"Attack", "Attack", 0.40f, false,
       {{0.06f, "WeaponSound", kNoArgument}, {0.12f, "AttackAreaEnable", 0}, {0.32f, "AttackAreaDisable", 0}}},
      {"Skill01", "Attack", 0.60f, false,
       {{0.10f, "WeaponSound", kNoArgument}, {0.15f, "SkillEffect", 1}, {0.20f, "AttackAreaEnable", 1}, {0.45f, "AttackAreaDisable", 1}}},
      {"Skill02", "Attack", 0.70f, false,
       {{0.10f, "WeaponSound", kNoArgument}, {0.20f, "SkillEffect", 2}, {0.25f, "AttackAreaEnable", 2}, {0.50f, "AttackAreaDisable", 2}}},
      {"Skill03", "Attack", 1.80f, false,
       {{0.10f, "WeaponSound", kNoArgument},
        {0.12f, "SkillEffect", 3},
        {0.15f, "AttackAreaEnable", 3},
        {0.30f, "AttackAreaDisable", 3},
        {0.40f, "AttackAreaEnable", 8},
        {1.70f, "AttackAreaDisable", 8}}},
      {"Skill04", "Attack", 0.80f, false,
       {{0.10f, "WeaponSound", kNoArgument}, {0.28f, "SkillEffect", 4}, {0.30f, "AttackAreaEnable", 4}, {0.55f, "AttackAreaDisable", 4}}},
      {"Skill05", "Attack", 2.00f, false,
       {{0.10f, "WeaponSound", kNoArgument},
        {0.18f, "SkillEffect", 5},
        {0.20f, "AttackAreaEnable", 5},
        {0.40f, "AttackAreaDisable", 5},
        {0.50f, "AttackAreaEnable", 9},
        {1.90f, "AttackAreaDisable", 9}}},
      // Held a little over a second: three full hits, 0.5 seconds apart.
      {"Skill06", "Attack", 1.30f, false,
       {{0.10f, "WeaponSound", kNoArgument}, {0.12f, "SkillEffect", 6}, {0.15f, "AttackAreaEnable", 6}, {1.20f, "AttackAreaDisable", 6}}},
      {"Skill07", "Attack", 1.00f, false,
       {{0.10f, "WeaponSound", kNoArgument}, {0.10f, "SkillEffect", 7}, {0.50f, "AttackAreaEnable", 7}, {0.70f, "AttackAreaDisable", 7}}},
      {"Die", "Jump", 0.80f, false, {}},
  };
  return states;
}

std::shared_ptr<const engine::AnimatorController> CharacterAnimation::Build() {
  const auto art = engine::AnimationTables::Find(field_art::kCharacterTable);
  std::shared_ptr<const engine::AnimatorController> fallback;
  if (!art) fallback = engine::AnimationTables::Find(field_art::kFallbackCharacterTable);
  const engine::AnimatorController* source = art ? art.get() : fallback.get();

  auto controller = std::make_shared<engine::AnimatorController>();
  controller->default_state = "Idle";
  controller->parameters = {{"is_run", false}, {"is_sit", false}, {"is_ground", true}};
  if (source != nullptr) {
    controller->pixels_per_unit = source->pixels_per_unit;
    controller->pivot_x = source->pivot_x;
    controller->pivot_y = source->pivot_y;
    controller->frame_width = source->frame_width;
    controller->frame_height = source->frame_height;
  }
  for (const StateSpec& spec : States()) {
    engine::AnimationState state = PicturesFor(spec, art.get(), fallback.get());
    state.name = spec.name;
    state.loop = spec.loop;
    for (const TimelineEvent& e : spec.events) {
      if (e.argument == kNoArgument) {
        state.AddEvent(e.time, e.function);
      } else {
        state.AddEvent(e.time, e.function, e.argument);
      }
    }
    controller->states.push_back(std::move(state));
  }
  AddMovingTransitions(*controller);
  // Attacks and skills return to standing when played out; "Die" holds its last picture.
  for (const StateSpec& spec : States()) {
    const std::string name = spec.name;
    if (name == "Attack" || name.starts_with("Skill")) controller->AddTransition(name, "Idle", {}, true);
  }
  return controller;
}

}  // namespace dotori
