/*
 * Fades the character's sprites in steps whenever PlayerHit::Blink is raised. The sprites are
 * gathered once in Awake, so one added later does not blink.
 */
#include "field/player_sprite_blink.h"

#include "field/player_hit.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace dotori {

void PlayerSpriteBlink::Awake() {
  // The character's pictures and what it wears, hidden ones included.
  for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    all_sprites.push_back(sprite->RefAs(sprite));
  }
  Listen(PlayerHit::Blink, [this] { Hitted(); });
}

void PlayerSpriteBlink::Hitted() { StartRoutine(PlayerBlink()); }

engine::RoutineStep PlayerSpriteBlink::PlayerBlink() {
  int n = 0;
  // The step counter lives inside the mutable lambda and survives between calls. Six steps of 0.15
  // seconds take 0.9, just under the one-second HIT_TERM.
  return [this, n]() mutable -> std::optional<float> {
    if (n < kBlinkSteps) {
      SetAll(n % 2 == 0 ? 0.4f : 0.7f);
      ++n;
      return kStepSeconds;
    }
    SetAll(1.0f);
    return std::nullopt;
  };
}

void PlayerSpriteBlink::SetAll(float opacity) {
  for (const auto& ref : all_sprites) {
    if (engine::SpriteRenderer* sprite = ref.Get()) {
      // Writes white with the new alpha, so any tint on the sprite is lost.
      sprite->SetColor(engine::Color::WithAlpha(engine::Color::White(), opacity));
    }
  }
}

}  // namespace dotori
