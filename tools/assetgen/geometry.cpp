/*
 * Computes affine maps and the distances from a point to the shapes of a drawing. Closed shapes
 * return a signed distance, negative inside, while segments and arcs return how far the point is
 * from the line itself. The functions keep no state.
 */
#include "assetgen/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

double Length(Vec2 v) { return std::hypot(v.x, v.y); }
double Dot(Vec2 p, Vec2 q) { return p.x * q.x + p.y * q.y; }
Vec2 Minus(Vec2 p, Vec2 q) { return {p.x - q.x, p.y - q.y}; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

Vec2 Affine::Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
// Leaves out the translation, since a direction or offset must not move with the origin.
Vec2 Affine::ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

// Order matters: Translate(1, 0).Then(ScaleBy(2)) has tx = 2, because the shift is scaled too,
// while the reverse order has tx = 1.
Affine Affine::Then(const Affine& o) const {
  return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d,
          o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

// The determinant must not be zero, so a map that scales by 0 cannot be inverted. The new
// translation is the old one passed through the inverted matrix and negated.
Affine Affine::Inverse() const {
  const double det = a * d - b * c;
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// The determinant is the growth in area, so its root is the growth in length: ScaleBy(3) has 9 and
// gives 3. A mirrored map has a negative determinant, hence the absolute value.
double Affine::Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

Affine Affine::Translate(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }

Affine Affine::Rotate(double degrees) {
  const double s = std::sin(Radians(degrees));
  const double k = std::cos(Radians(degrees));
  // With y pointing down this turns clockwise on screen: 90 degrees takes (1, 0) to (0, 1).
  return {k, s, -s, k, 0.0, 0.0};
}

Affine Affine::ScaleBy(double factor) { return {factor, 0.0, 0.0, factor, 0.0, 0.0}; }
Affine Affine::ScaleBy(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
Affine Affine::FlipX() { return {-1.0, 0.0, 0.0, 1.0, 0.0, 0.0}; }

double CircleDistance(Vec2 p, Vec2 centre, double radius) {
  return Length(Minus(p, centre)) - radius;
}

// An estimate that is exact on the outline and for circles: k0 is 1 on the edge, and k1 turns the
// difference back into a length. Both radii must be non-zero.
double EllipseDistance(Vec2 p, Vec2 centre, Vec2 radii) {
  const Vec2 q = Minus(p, centre);
  const double k0 = std::hypot(q.x / radii.x, q.y / radii.y);
  const double k1 = std::hypot(q.x / (radii.x * radii.x), q.y / (radii.y * radii.y));
  // At the centre the formula would be 0 / 0; the nearest edge there is the smaller radius away.
  if (k1 == 0.0) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1.0) / k1;
}

// Measures to a box shrunk by r, then subtracts r to round the corners. With half extents 10 and 5
// and radius 2, a point 13 to the right has q = (5, -3) and a distance of 5 - 2 = 3.
double BoxDistance(Vec2 p, Vec2 centre, Vec2 half, double radius) {
  const double r = std::min({radius, half.x, half.y});
  const Vec2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
  const Vec2 outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0) - r;
}

// Needs at least one point, and neighbouring points must differ because the squared edge length is
// a divisor.
double PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  double best = Dot(Minus(p, v[0]), Minus(p, v[0]));
  bool inside = false;
  // j trails i by one, starting at the last point, so the closing edge is included.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = Minus(v[j], v[i]);
    const Vec2 w = Minus(p, v[i]);
    const double t = std::clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
    const Vec2 b{w.x - e.x * t, w.y - e.y * t};
    best = std::min(best, Dot(b, b));
    // Each edge that crosses the point's height on one side flips the state. Pairing >= with <
    // counts a corner at exactly that height once, not twice.
    const bool up = p.y >= v[i].y, down = p.y < v[j].y, across = e.x * w.y > e.y * w.x;
    if ((up && down && across) || (!up && !down && !across)) inside = !inside;
  }
  return (inside ? -1.0 : 1.0) * std::sqrt(best);
}

double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = Minus(p, a), ba = Minus(b, a);
  const double len = Dot(ba, ba);
  // A segment of no length is treated as the point a.
  const double t = len == 0.0 ? 0.0 : std::clamp(Dot(pa, ba) / len, 0.0, 1.0);
  return Length({pa.x - ba.x * t, pa.y - ba.y * t});
}

double ArcDistance(Vec2 p, Vec2 centre, double radius, double a0, double a1) {
  const Vec2 q = Minus(p, centre);
  double angle = std::atan2(q.y, q.x) * 180.0 / std::numbers::pi;
  // Angles wrap at 360: from 350 to 10 the span is -340, which becomes 20. A point at 5 degrees is
  // then 15 from the start and lies on the arc.
  double span = a1 - a0;
  if (span >= 360.0) return std::fabs(Length(q) - radius);
  while (span < 0.0) span += 360.0;
  double from_start = angle - a0;
  while (from_start < 0.0) from_start += 360.0;
  while (from_start >= 360.0) from_start -= 360.0;
  if (from_start <= span) return std::fabs(Length(q) - radius);
  // Beyond the span, the nearest point of the arc is one of its two ends.
  const Vec2 start{centre.x + radius * std::cos(Radians(a0)), centre.y + radius * std::sin(Radians(a0))};
  const Vec2 end{centre.x + radius * std::cos(Radians(a1)), centre.y + radius * std::sin(Radians(a1))};
  return std::min(Length(Minus(p, start)), Length(Minus(p, end)));
}

}  // namespace assetgen
