/*
 * Works out which frame a sprite shows and where it lands on the output. OnEnable hands the object
 * to the render system, which calls Place when it draws the world. Place resolves the picture
 * through Frame, which keeps a pointer into the registry until the path, region or graphics
 * generation changes.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"

namespace engine {
namespace {

// One counter serves the whole run, so no two renderers tie when their sorting orders are equal.
std::uint64_t NextCreationIndex() {
  static std::uint64_t next = 0;
  return next++;
}

const SpriteFrame& PlaceholderFrame() {
  static const SpriteFrame frame;
  return frame;
}

}  // namespace

SpriteRenderer::SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)), creation_index_(NextCreationIndex()) {}

void SpriteRenderer::SetSprite(std::string path) {
  if (!region_ && path == sprite_) return;
  sprite_ = std::move(path);
  region_.reset();
  frame_ = nullptr;
}

void SpriteRenderer::SetSprite(std::string path, std::optional<RectF> region) {
  const bool same_region = region.has_value() == region_.has_value() &&
                           (!region || (region->x == region_->x && region->y == region_->y &&
                                        region->w == region_->w && region->h == region_->h));
  if (path == sprite_ && same_region) return;
  sprite_ = std::move(path);
  region_ = region;
  frame_ = nullptr;
}

const SpriteFrame* SpriteRenderer::Frame() {
  if (sprite_.empty()) return placeholder_ ? &PlaceholderFrame() : nullptr;
  // The pointer belongs to the registry that answered it, so after a generation change it must not
  // be read.
  if (frame_ != nullptr && frame_generation_ == Graphics::Generation()) return frame_;
  SpriteRegistry* sprites = Graphics::Sprites();
  if (sprites == nullptr) return nullptr;
  frame_ = region_ ? &sprites->Region(sprite_, *region_) : &sprites->Get(sprite_);
  frame_generation_ = Graphics::Generation();
  return frame_;
}

bool SpriteRenderer::Place(const WorldView& view, Placement& out) {
  const SpriteFrame* frame = Frame();
  if (frame == nullptr) return false;
  const Vec2 scale = gameObject().lossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  const float ppu = ppu_.value_or(frame->pixels_per_unit);
  const Vec2 pivot = pivot_.value_or(frame->pivot);
  // The sign of the scale is left to the flips: 64 pixels at 32 per unit and scale -2 give w = 4.
  const float w = frame->source.w / ppu * std::fabs(scale.x);
  const float h = frame->source.h / ppu * std::fabs(scale.y);
  // Two mirrors cancel: a negative scale with flip_x_ set gives false.
  out.flip_x = (scale.x < 0.0f) != flip_x_;
  out.flip_y = (scale.y < 0.0f) != flip_y_;

  // The picture's centre, seen from the pivot, mirrored with the picture and turned with it.
  Vec2 centre_offset{(0.5f - pivot.x) * w, (0.5f - pivot.y) * h};
  // With pivot x 0 and w 2 the centre lies at +1; mirrored it is -1, so before rotation the
  // picture extends to the object's left.
  if (out.flip_x) centre_offset.x = -centre_offset.x;
  if (out.flip_y) centre_offset.y = -centre_offset.y;
  const float rotation = gameObject().rotation();
  const Vec2 centre = view.ToOutput(gameObject().position() + Rotate(centre_offset, rotation));

  // Whole pixels keep pixel art crisp and let the device reuse one pre-scaled texture.
  const float ppu_out = view.PixelsPerUnit();
  // At least one pixel, so a tiny sprite does not round away to nothing.
  const float dw = std::max(1.0f, std::round(w * ppu_out));
  const float dh = std::max(1.0f, std::round(h * ppu_out));
  out.dest = {std::round(centre.x - dw * 0.5f), std::round(centre.y - dh * 0.5f), dw, dh};
  out.degrees = -rotation;
  return true;
}

void SpriteRenderer::OnEnable() { scene().Service<RenderSystem>().Add(*this); }

void SpriteRenderer::OnDisable() {
  if (auto* system = scene().FindService<RenderSystem>()) system->Remove(*this);
}

}  // namespace engine
