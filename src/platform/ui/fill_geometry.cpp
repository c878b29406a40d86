#include "platform/ui/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A point of the square [-1, 1]^2 (y down) to the rectangle.
Vec2 FromSquare(const RectF& r, Vec2 s) { return {r.x + (s.x + 1.0f) * 0.5f * r.w, r.y + (s.y + 1.0f) * 0.5f * r.h}; }

}  // namespace

RectF HorizontalFillRect(const RectF& rect, float amount) {
  return {rect.x, rect.y, rect.w * Clamp01(amount), rect.h};
}

RectF VerticalFillRect(const RectF& rect, float amount) {
  const float h = rect.h * Clamp01(amount);
  return {rect.x, rect.y + rect.h - h, rect.w, h};
}

std::vector<Vec2> RadialFillFan(const RectF& rect, float amount) {
  const float a = Clamp01(amount);
  std::vector<Vec2> fan;
  if (a <= 0.0f) return fan;
  fan.push_back(FromSquare(rect, {0.0f, 0.0f}));
  fan.push_back(FromSquare(rect, {0.0f, -1.0f}));
  // Corners clockwise from the top-right, each reached at its eighth of the turn.
  constexpr Vec2 kCorners[] = {{1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};
  constexpr float kCornerAt[] = {0.125f, 0.375f, 0.625f, 0.875f};
  for (int i = 0; i < 4; ++i) {
    if (a < kCornerAt[i]) break;
    fan.push_back(FromSquare(rect, kCorners[i]));
  }
  if (a >= 1.0f) {
    fan.push_back(FromSquare(rect, {0.0f, -1.0f}));
    return fan;
  }
  const float angle = a * 2.0f * std::numbers::pi_v<float>;
  const Vec2 d{std::sin(angle), -std::cos(angle)};
  const float reach = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
  const Vec2 end = FromSquare(rect, {d.x * reach, d.y * reach});
  // At a corner's own eighth the sweep ends on the corner already in the fan.
  const Vec2 gap = end - fan.back();
  if (std::fabs(gap.x) > 1e-3f * std::fabs(rect.w) || std::fabs(gap.y) > 1e-3f * std::fabs(rect.h)) fan.push_back(end);
  return fan;
}

std::vector<Vec2> FanTriangles(const std::vector<Vec2>& fan) {
  std::vector<Vec2> out;
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    out.push_back(fan[0]);
    out.push_back(fan[i]);
    out.push_back(fan[i + 1]);
  }
  return out;
}

}  // namespace engine
