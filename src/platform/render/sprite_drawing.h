#pragma once

#include "platform/render/render_device.h"
#include "platform/render/sprite_frame.h"

namespace engine {

// The colour of anything whose picture is missing: loud on purpose.
inline constexpr Color kPlaceholderColor{255, 0, 255, 255};

// Draws a picture into an output rectangle; a missing one draws the magenta placeholder box.
// Shared by world sprites and UI images.
void DrawSpriteFrame(RenderDevice& device, const SpriteFrame& frame, const RectF& dest, float degrees, bool flip_x,
                     bool flip_y, Color tint);
void DrawPlaceholder(RenderDevice& device, const RectF& dest, Color tint);

}  // namespace engine
