#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace dotori {

// Shows every damage dealt or taken as a number of digit sprites over the target, or the miss
// sprite for a dodged hit; the numbers float up and fade by themselves (TextFloating).
class DamageFloatingManager : public engine::Component {
 public:
  static constexpr const char* kBundleTemplate = "Damage Skin/damage_bundle";
  static constexpr const char* kMobDigitPrefix = "Damage Skin/01/damage_";
  static constexpr const char* kPlayerDigitPrefix = "Damage Skin/02/damage_";
  static constexpr const char* kMissSprite = "Damage Skin/02/damage_miss";
  static constexpr float kAboveTarget = 1.2f;
  static constexpr float kDigitSpacing = 0.4f;
  static constexpr float kDigitJitter = 0.03f;
  static constexpr float kShiftPerDigit = 0.15f;
  static constexpr float kSideJitter = 0.3f;
  // Each number draws above the ones before it, each digit above the one to its left.
  static constexpr int kOrderPerNumber = 100;

  engine::ObjectRef damage_floating_folder;
  std::string damage_bundle = kBundleTemplate;
  std::array<std::string, 10> mob_damage_skin;
  std::array<std::string, 10> player_damage_skin;
  std::string player_miss_skin;
  int total_hit_count = 0;

  using DamageEvent = engine::Event<bool, int, engine::Vec2>;

  DamageFloatingManager();

  // Listens to the mobs' and the character's numbers.
  void Awake() override;
  // Adds another sender of numbers (the boss, the time-attack target), heard while enabled.
  void ListenTo(DamageEvent& source);

  // (is_player, damage, the target's position); a damage below 0 is a dodged hit.
  void GenerateDamageFloating(bool is_player, int damage, engine::Vec2 position);

  // The drawing order of a number's digit, k = 0 for its last digit. It stops at the largest
  // order instead of wrapping after millions of numbers in one scene.
  static int DigitOrder(int total_hit_count, int k);
  // The template of a number: the bundle that floats up with its digits under it.
  static void RegisterTemplates();
};

}  // namespace dotori
