/*
 * Turns damage events into sprites: each event gets one bundle object, with its digits as children
 * and a drawing order taken from a running count. Awake subscribes to the mob and player events,
 * and ListenTo ties further senders to the same handler. The constructor prepares the sprite names
 * that GenerateDamageFloating looks up by digit.
 */
#include "field/damage_floating_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "field/mob_hit.h"
#include "field/player_hit.h"
#include "field/text_floating.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/render/sprite_renderer.h"

namespace dotori {
namespace {

// One digit (or the miss): a sprite that fades while its bundle carries it up.
void CreateDigit(engine::GameObject& bundle, const std::string& sprite, engine::Vec2 at, int order) {
  // The object is named after the last path part: "Damage Skin/01/damage_7" gives "damage_7".
  engine::GameObject& digit = bundle.scene().CreateObject(sprite.substr(sprite.rfind('/') + 1), &bundle);
  digit.SetPosition(at);
  digit.AddComponent<engine::SpriteRenderer>(sprite).SetSortingOrder(order);
  auto& floating = digit.AddComponent<TextFloating>();
  // Any speed here would add to the bundle's own rise.
  floating.floating_speed = 0.0f;
  floating.is_opacity = true;
}

void BuildBundle(engine::GameObject& root) { root.AddComponent<TextFloating>(); }

}  // namespace

DamageFloatingManager::DamageFloatingManager() {
  for (int digit = 0; digit < 10; ++digit) {
    mob_damage_skin[static_cast<std::size_t>(digit)] = kMobDigitPrefix + std::to_string(digit);
    player_damage_skin[static_cast<std::size_t>(digit)] = kPlayerDigitPrefix + std::to_string(digit);
  }
  player_miss_skin = kMissSprite;
}

void DamageFloatingManager::Awake() {
  ListenTo(MobHit::ShowDamageFloating);
  ListenTo(PlayerHit::ShowDamageFloating);
}

void DamageFloatingManager::ListenTo(DamageEvent& source) {
  Listen(source, [this](bool is_player, int damage, engine::Vec2 at) { GenerateDamageFloating(is_player, damage, at); });
}

int DamageFloatingManager::DigitOrder(int total_hit_count, int k) {
  // For the third number, the last digit gets 3 * 100 = 300 and the one to its left 3 * 99 = 297.
  // The product is formed in 64 bits because it can pass the int range before the clamp.
  const std::int64_t order = std::int64_t{total_hit_count} * (kOrderPerNumber - k);
  return static_cast<int>(std::min<std::int64_t>(order, std::numeric_limits<int>::max()));
}

void DamageFloatingManager::GenerateDamageFloating(bool is_player, int damage, engine::Vec2 position) {
  if (total_hit_count < std::numeric_limits<int>::max()) total_hit_count += 1;
  float x = position.x;
  float y = position.y + kAboveTarget;
  engine::Scene& scene = this->scene();
  scene.BeginBuild();
  engine::GameObject& bundle = scene.Instantiate(damage_bundle, damage_floating_folder.Get(), {x, y});

  if (damage < 0) {
    CreateDigit(bundle, player_miss_skin, {x, y}, DigitOrder(total_hit_count, 0));
    // This early exit has to close the build itself.
    scene.EndBuild();
    return;
  }

  float s = 0.0f;
  // Digits come off the right end, each 0.4 further left: 250 places 0, 5 and 2 at -0.4, -0.8 and
  // -1.2 from the target. The jitter in y adds up from digit to digit. A damage of 0 skips this
  // and leaves the bundle without digits.
  if (damage > 0) {
    const auto& skin = is_player ? player_damage_skin : mob_damage_skin;
    int digits = 0;
    for (int rest = damage; rest > 0; rest /= 10, ++digits) {
      x -= kDigitSpacing;
      y += engine::Random::Range(-kDigitJitter, kDigitJitter);
      CreateDigit(bundle, skin[static_cast<std::size_t>(rest % 10)], {x, y}, DigitOrder(total_hit_count, digits));
    }
    s = kShiftPerDigit * static_cast<float>(digits);
  }
  // For the three digits of 250 the shift is 3 * 0.15 = 0.45, give or take 0.3, which moves the
  // number back towards the target.
  bundle.SetPosition(bundle.position() + engine::Vec2{s + engine::Random::Range(-kSideJitter, kSideJitter), 0.0f});
  scene.EndBuild();
}

// The key matches the default of damage_bundle, the name GenerateDamageFloating passes to
// Instantiate.
void DamageFloatingManager::RegisterTemplates() { engine::Templates::Register(kBundleTemplate, BuildBundle); }

}  // namespace dotori
