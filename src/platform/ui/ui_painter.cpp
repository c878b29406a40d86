/*
 * Converts canvas-space drawing into calls on the render device in output pixels. Shapes and
 * sprites are dropped early when fully transparent or outside the clip, then mapped through
 * mapping_. Each entry in clips_ is already cut by those below it, so the last one alone is the
 * effective clip, and ApplyClip sends it to the device after every push or pop. Pushes and pops
 * must be paired, or later drawing is cut by the wrong rectangle.
 */
#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_drawing.h"
#include "platform/ui/fill_geometry.h"

namespace engine {
namespace {

// Without overlap the size is zero, and cutting that result again keeps it empty, so a clip nested
// in an empty one shows nothing.
RectF Intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w);
  const float y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// The device is held by reference and must outlive the painter, while the mapping is a member of
// its own.
UiPainter::UiPainter(RenderDevice& device, const CanvasMapping& mapping, SpriteLookup sprites)
    : device_(device), mapping_(mapping), sprites_(std::move(sprites)) {}

// Lifts a clip left by an unmatched push, so it doesn't stay on the device after the painter is
// gone.
UiPainter::~UiPainter() {
  if (!clips_.empty()) device_.SetClip(std::nullopt);
}

// A nested clip can only shrink: 0 to 100 followed by 50 to 150 leaves 50 to 100.
void UiPainter::PushClip(const RectF& canvas_rect) {
  clips_.push_back(clips_.empty() ? canvas_rect : Intersect(clips_.back(), canvas_rect));
  ApplyClip();
}

// An extra pop is ignored.
void UiPainter::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  ApplyClip();
}

void UiPainter::ApplyClip() {
  if (clips_.empty()) {
    device_.SetClip(std::nullopt);
    return;
  }
  const RectF out = mapping_.ToOutput(clips_.back());
  // Rounds outwards so partly covered edge pixels stay visible: 10.3 to 20.6 becomes 10 to 21.
  const int x0 = static_cast<int>(std::floor(out.x));
  const int y0 = static_cast<int>(std::floor(out.y));
  const int x1 = static_cast<int>(std::ceil(out.x + out.w));
  const int y1 = static_cast<int>(std::ceil(out.y + out.h));
  device_.SetClip(RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

// The comparisons are strict, so a rectangle that only touches the clip's edge doesn't count. An
// empty clip hides everything, and without a clip everything passes.
bool UiPainter::Visible(const RectF& r) const {
  if (clips_.empty()) return true;
  const RectF c = clips_.back();
  return r.x < c.x + c.w && r.y < c.y + c.h && r.x + r.w > c.x && r.y + r.h > c.y && c.w > 0.0f && c.h > 0.0f;
}

void UiPainter::FillRect(const RectF& canvas_rect, Color color) {
  if (color.a == 0 || !Visible(canvas_rect)) return;
  device_.FillRect(mapping_.ToOutput(canvas_rect), color);
}

void UiPainter::DrawSprite(const SpriteFrame& sprite, const RectF& source, const RectF& canvas_rect, Color tint) {
  if (tint.a == 0 || !Visible(canvas_rect)) return;
  // The placeholder fills the whole target rectangle; `source` plays no part.
  if (sprite.missing()) {
    DrawPlaceholder(device_, mapping_.ToOutput(canvas_rect), tint);
    return;
  }
  device_.DrawTexture(sprite.texture, source, mapping_.ToOutput(canvas_rect), 0.0f, false, false, tint);
}

void UiPainter::DrawSliced(const SpriteFrame& sprite, const RectF& canvas_rect, Color tint) {
  if (!sprite.slice || sprite.missing()) {
    DrawSprite(sprite, sprite.source, canvas_rect, tint);
    return;
  }
  if (tint.a == 0 || !Visible(canvas_rect)) return;
  const auto [left, top, right, bottom] = *sprite.slice;
  const RectF& s = sprite.source;
  const RectF& d = canvas_rect;
  // Borders are only ever shrunk. Left and right of 20 each in a box 30 wide give 30 / 40 = 0.75,
  // so each takes 15 and the middle column vanishes. The second test prevents division by a zero
  // border sum.
  const float fit_x = left + right > d.w && left + right > 0.0f ? d.w / (left + right) : 1.0f;
  const float fit_y = top + bottom > d.h && top + bottom > 0.0f ? d.h / (top + bottom) : 1.0f;
  // Four cut positions on each axis bound three columns and three rows, and source and target cuts
  // pair up by index.
  const float src_x[4] = {s.x, s.x + left, s.x + s.w - right, s.x + s.w};
  const float src_y[4] = {s.y, s.y + top, s.y + s.h - bottom, s.y + s.h};
  const float dst_x[4] = {d.x, d.x + left * fit_x, d.x + d.w - right * fit_x, d.x + d.w};
  const float dst_y[4] = {d.y, d.y + top * fit_y, d.y + d.h - bottom * fit_y, d.y + d.h};
  // Each edge is put on a whole output pixel once and shared by the pieces on both sides of it,
  // so neighbours meet without a gap or an overlap however the device rounds.
  float out_x[4];
  float out_y[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 corner = mapping_.ToOutput(Vec2{dst_x[i], dst_y[i]});
    out_x[i] = std::round(corner.x);
    out_y[i] = std::round(corner.y);
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const RectF from{src_x[col], src_y[row], src_x[col + 1] - src_x[col], src_y[row + 1] - src_y[row]};
      // The unrounded canvas piece is kept for the Visible test, because clips are in canvas
      // units; the device gets the rounded `out`.
      const RectF to{dst_x[col], dst_y[row], dst_x[col + 1] - dst_x[col], dst_y[row + 1] - dst_y[row]};
      const RectF out{out_x[col], out_y[row], out_x[col + 1] - out_x[col], out_y[row + 1] - out_y[row]};
      // Zero borders and collapsed middles produce empty pieces, which are skipped.
      if (from.w <= 0.0f || from.h <= 0.0f || out.w <= 0.0f || out.h <= 0.0f || !Visible(to)) continue;
      device_.DrawTexture(sprite.texture, from, out, 0.0f, false, false, tint);
    }
  }
}

void UiPainter::DrawFan(const std::vector<Vec2>& fan, const SpriteFrame* sprite, const RectF& canvas_rect,
                        Color color) {
  // Fewer than three points enclose no area.
  if (fan.size() < 3 || color.a == 0 || !Visible(canvas_rect)) return;
  const bool textured = sprite != nullptr && !sprite->missing();
  TextureInfo info{};
  if (textured) info = device_.Info(sprite->texture);
  std::vector<Vertex> vertices;
  for (const Vec2& p : FanTriangles(fan)) {
    Vertex v;
    v.position = mapping_.ToOutput(p);
    v.color = color;
    // Each of these sizes is a divisor below. If one is zero, the vertex keeps its default uv.
    if (textured && info.width > 0 && info.height > 0 && canvas_rect.w != 0.0f && canvas_rect.h != 0.0f) {
      // Position in the rectangle becomes position in the texture. With x 100 and width 200, a
      // point at 150 gives fx 0.25; a source at 32, 64 wide, in a 256-pixel texture gives (32 +
      // 16) / 256 = 0.1875.
      const float fx = (p.x - canvas_rect.x) / canvas_rect.w;
      const float fy = (p.y - canvas_rect.y) / canvas_rect.h;
      v.uv = {(sprite->source.x + fx * sprite->source.w) / static_cast<float>(info.width),
              (sprite->source.y + fy * sprite->source.h) / static_cast<float>(info.height)};
    }
    vertices.push_back(v);
  }
  device_.DrawTriangles(textured ? sprite->texture : TextureId{}, vertices);
}

// The text's size isn't known here, so there is no Visible test and cutting is left to the
// device's clip.
void UiPainter::DrawText(std::string_view utf8, const TextStyle& style, Vec2 canvas_top_left, float ui_scale) {
  if (utf8.empty() || style.color.a == 0) return;
  device_.DrawText(utf8, style, mapping_.ToOutput(canvas_top_left), mapping_.Scale() * ui_scale);
}

}  // namespace engine
