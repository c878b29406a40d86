#include "field/text_floating.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"

namespace dotori {

void TextFloating::Awake() {
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) m_sprite = sprite->RefAs(sprite);
  total_time = floating_time;
}

void TextFloating::Update() {
  const float dt = engine::Time::DeltaTime();
  floating_time -= dt;
  gameObject().SetPosition(gameObject().position() + engine::Vec2{0.0f, floating_speed * dt});
  if (floating_time <= 0.0f) gameObject().Remove();
  if (is_opacity) {
    if (engine::SpriteRenderer* sprite = m_sprite.Get()) {
      // A template with no time of its own is gone at once; it never divides by zero.
      const float opacity = total_time > 0.0f ? floating_time / total_time : 0.0f;
      sprite->SetColor(engine::Color::WithAlpha(engine::Color::White(), opacity));
    }
  }
}

}  // namespace dotori
