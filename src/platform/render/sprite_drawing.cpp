/*
 * Draws one sprite frame, or a filled and outlined box when it has no texture, with the tint's
 * alpha applied either way.
 */
#include "platform/render/sprite_drawing.h"

namespace engine {

void DrawPlaceholder(RenderDevice& device, const RectF& dest, Color tint) {
  Color fill = kPlaceholderColor;
  fill.a = tint.a;
  device.FillRect(dest, fill);
  device.DrawRect(dest, Color{0, 0, 0, tint.a});
}

void DrawSpriteFrame(RenderDevice& device, const SpriteFrame& frame, const RectF& dest, float degrees, bool flip_x,
                     bool flip_y, Color tint) {
  // Comes before the missing test, so a fully transparent sprite shows no placeholder either.
  if (tint.a == 0) return;
  if (frame.missing()) {
    DrawPlaceholder(device, dest, tint);
    return;
  }
  device.DrawTexture(frame.texture, frame.source, dest, degrees, flip_x, flip_y, tint);
}

}  // namespace engine
