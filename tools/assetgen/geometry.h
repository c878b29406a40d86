#pragma once
// Plane geometry for the vector drawings: points, affine maps and signed distances to shapes
// (negative inside). Screen convention: x right, y down, angles in degrees clockwise.
#include <vector>

namespace assetgen {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

  Vec2 Apply(Vec2 p) const;
  Vec2 ApplyVector(Vec2 v) const;
  // This map followed by `outer`.
  Affine Then(const Affine& outer) const;
  Affine Inverse() const;
  // How much lengths grow (the maps used are similarities, so one number does).
  double Scale() const;

  static Affine Translate(double x, double y);
  static Affine Rotate(double degrees);
  static Affine ScaleBy(double factor);
  static Affine ScaleBy(double sx, double sy);
  static Affine FlipX();
};

double CircleDistance(Vec2 p, Vec2 centre, double radius);
double EllipseDistance(Vec2 p, Vec2 centre, Vec2 radii);
// Box given by centre and half extents, with rounded corners of `radius`.
double BoxDistance(Vec2 p, Vec2 centre, Vec2 half, double radius);
double PolygonDistance(Vec2 p, const std::vector<Vec2>& points);
// Unsigned distances to a segment and to a circular arc from angle a0 to a1 (clockwise).
double SegmentDistance(Vec2 p, Vec2 a, Vec2 b);
double ArcDistance(Vec2 p, Vec2 centre, double radius, double a0, double a1);

}  // namespace assetgen
