/*
 * Small value types for 2D vectors and 8-bit colours, plus the rotation that the transform chain
 * is built on. Comparisons are exact, without tolerance, which is what lets a setter detect any
 * change at all.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

// Turns a vector counter-clockwise by `degrees`.
inline Vec2 Rotate(Vec2 v, float degrees) {
  // Returning early keeps unrotated vectors bit-exact and skips the trigonometry.
  if (degrees == 0.0f) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  // Opacity in [0, 1], as the game's blinking and fades use it.
  static Color WithAlpha(Color c, float alpha) {
    // Clamping first keeps the rounded value within a byte: 0.5 gives 127.5 and rounds to 128,
    // while 1.7 is cut to 1 and gives 255.
    float clamped = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    c.a = static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
    return c;
  }
};

}  // namespace engine
