/*
 * Paints the lines of a drawing body into an image for one frame. Paint fills in the parameters of
 * a line and passes it to the handler for a shape, group, reused drawing or anchor. Groups and
 * reused drawings call Paint again on a layer of their own, which is then composited onto the
 * parent's. The map from local units to pixels is extended at each such level, and anchors collect
 * in a map that belongs to the caller.
 */
#include "assetgen/vector_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "assetgen/attributes.h"
#include "assetgen/block_reader.h"

namespace assetgen {

namespace {

// A sprite body is depth 0 and each group or use adds one, so 16 levels pass and the 17th fails.
// This also ends a drawing that uses itself.
constexpr int kMaxDepth = 16;

// The first other character ends a parameter name, so "$x,$y" holds the two names x and y.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Replaces every $name in the line's words with its value.
SourceLine Substitute(const SourceLine& line, const Variables& variables) {
  SourceLine result = line;
  for (std::string& token : result.tokens) {
    for (std::size_t at = token.find('$'); at != std::string::npos; at = token.find('$', at)) {
      std::size_t end = at + 1;
      while (end < token.size() && IsNameChar(token[end])) ++end;
      const std::string name = token.substr(at + 1, end - at - 1);
      const auto found = variables.find(name);
      if (found == variables.end()) Fail(line, "unknown parameter '$" + name + "'");
      token.replace(at, end - at, found->second);
      // Continues after the inserted text, so a "$" inside a value is not expanded again and
      // cannot loop forever. With a=10, "$a,$b" becomes "10,$b" and the search resumes at the
      // comma.
      at += found->second.size();
    }
  }
  return result;
}

// Callers ask this before reading the other attributes, so whatever is hidden on a frame has its
// remaining attributes neither parsed nor checked for that frame. With show=1|0 the item appears
// on frames 0, 2, 4 and so on.
bool Shown(Attributes& attributes, FrameIndex frame) {
  const auto show = attributes.Take("show");
  if (!show) return true;
  const std::string word = PickFrameWord(attributes.Line(), *show, frame);
  if (word == "1" || word == "yes") return true;
  if (word == "0" || word == "no") return false;
  Fail(attributes.Line(), "show takes 1/0 or yes/no per frame, not '" + word + "'");
}

// The map from a placed drawing's own units to its parent's: flip, scale, rotate, then move.
Affine Placement(Attributes& attributes, FrameIndex frame) {
  const SourceLine& line = attributes.Line();
  Affine local;
  const std::string flip = PickFrameWord(line, attributes.TakeOr("flip", "none"), frame);
  if (flip == "x") {
    local = Affine::FlipX();
  } else if (flip != "none") {
    Fail(line, "flip is x or none");
  }
  const double scale = ParseFrameNumber(line, attributes.TakeOr("scale", "1"), frame);
  // Shapes need the inverse of the whole map, which a zero scale would not have. Mirroring is done
  // with flip=x instead of a negative scale.
  if (scale <= 0.0) Fail(line, "scale must be above 0");
  const double rot = ParseFrameNumber(line, attributes.TakeOr("rot", "0"), frame);
  const Point at = ParsePoint(line, attributes.TakeOr("at", "0,0"), frame);
  // The order matters: the move comes last, so at= is in the parent's units and is not scaled or
  // turned by this placement. With scale=2 and at=10,5 the local point 3,1 becomes 6,2 and then
  // 16,7.
  return local.Then(Affine::ScaleBy(scale)).Then(Affine::Rotate(rot)).Then(Affine::Translate(at.x, at.y));
}

// The distance is negative inside the shape, zero on its edge and positive outside. The bounds
// decide which pixels get tested, so they must enclose the whole shape or parts of it are cut off.
// The centre is the default pivot for rot=.
struct ShapeGeometry {
  std::function<double(Vec2)> distance;  // in the shape's own units
  Vec2 low, high;                        // bounds in the shape's own units
  Vec2 centre;
};

// The count must match exactly, so callers can index the result without further checks and a
// surplus word is an error.
std::vector<double> Numbers(const SourceLine& line, const std::vector<std::string>& words,
                            std::size_t count, FrameIndex frame, const std::string& usage) {
  if (words.size() != count) Fail(line, "write: " + usage);
  std::vector<double> numbers;
  for (const auto& word : words) numbers.push_back(ParseFrameNumber(line, word, frame));
  return numbers;
}

// Only a minimum is required here; longer lists are kept whole.
std::vector<Vec2> Points(const SourceLine& line, const std::vector<std::string>& words,
                         std::size_t least, FrameIndex frame, const std::string& usage) {
  if (words.size() < least) Fail(line, "write: " + usage);
  std::vector<Vec2> points;
  for (const auto& word : words) {
    const Point p = ParsePoint(line, word, frame);
    points.push_back({p.x, p.y});
  }
  return points;
}

// Needs at least one point, since the first one starts the box. The points 0,0 and 10,4 with
// margin 1 give a box from -1,-1 to 11,5 and the centre 5,2.
ShapeGeometry Bounds(std::vector<Vec2> points, double margin) {
  ShapeGeometry geometry;
  geometry.low = geometry.high = points[0];
  for (const Vec2& p : points) {
    geometry.low = {std::min(geometry.low.x, p.x), std::min(geometry.low.y, p.y)};
    geometry.high = {std::max(geometry.high.x, p.x), std::max(geometry.high.y, p.y)};
  }
  geometry.low = {geometry.low.x - margin, geometry.low.y - margin};
  geometry.high = {geometry.high.x + margin, geometry.high.y + margin};
  geometry.centre = {(geometry.low.x + geometry.high.x) / 2, (geometry.low.y + geometry.high.y) / 2};
  return geometry;
}

// Thin strokes never fall below one pixel wide, so scaled-down drawings keep their lines.
double LineHalfWidth(Attributes& attributes, FrameIndex frame, double pixels_per_unit) {
  const double width = ParseFrameNumber(attributes.Line(), attributes.TakeOr("w", "1"), frame);
  // One pixel is 1 / pixels_per_unit units. At 0.5 pixels per unit, w=1 is raised to 2 units, and
  // the half width returned is 1.
  return std::max(width, 1.0 / pixels_per_unit) / 2.0;
}

// Each shape takes only the attributes it knows, which lets PaintShape reject the others, such as
// r= on a circle. The distance functions capture their values by copy because they are called
// after this function has returned.
ShapeGeometry ReadGeometry(const std::string& kind, Attributes& attributes, FrameIndex frame,
                           double pixels_per_unit) {
  const SourceLine& line = attributes.Line();
  const auto& words = attributes.Positional();
  if (kind == "rect") {
    const auto n = Numbers(line, words, 4, frame, "rect x y width height [r=corner]");
    const double radius = ParseFrameNumber(line, attributes.TakeOr("r", "0"), frame);
    // Two opposite corners are enough: "rect 2 3 10 4" spans 2,3 to 12,7, with centre 7,5 and half
    // size 5,2.
    ShapeGeometry g = Bounds({{n[0], n[1]}, {n[0] + n[2], n[1] + n[3]}}, 0.0);
    const Vec2 centre = g.centre, half{n[2] / 2, n[3] / 2};
    g.distance = [=](Vec2 p) { return BoxDistance(p, centre, half, radius); };
    return g;
  }
  if (kind == "circle") {
    const auto n = Numbers(line, words, 3, frame, "circle cx cy radius");
    ShapeGeometry g = Bounds({{n[0] - n[2], n[1] - n[2]}, {n[0] + n[2], n[1] + n[2]}}, 0.0);
    g.distance = [=](Vec2 p) { return CircleDistance(p, {n[0], n[1]}, n[2]); };
    return g;
  }
  if (kind == "ellipse") {
    const auto n = Numbers(line, words, 4, frame, "ellipse cx cy rx ry");
    if (n[2] <= 0.0 || n[3] <= 0.0) Fail(line, "ellipse radii must be above 0");
    ShapeGeometry g = Bounds({{n[0] - n[2], n[1] - n[3]}, {n[0] + n[2], n[1] + n[3]}}, 0.0);
    g.distance = [=](Vec2 p) { return EllipseDistance(p, {n[0], n[1]}, {n[2], n[3]}); };
    return g;
  }
  if (kind == "poly") {
    const auto points = Points(line, words, 3, frame, "poly x,y x,y x,y ...");
    ShapeGeometry g = Bounds(points, 0.0);
    g.distance = [=](Vec2 p) { return PolygonDistance(p, points); };
    return g;
  }
  if (kind == "line") {
    const auto points = Points(line, words, 2, frame, "line x,y x,y ... [w=width]");
    const double half = LineHalfWidth(attributes, frame, pixels_per_unit);
    // The stroke reaches half a width beyond the points, so the box must grow by the same amount.
    ShapeGeometry g = Bounds(points, half);
    g.distance = [=](Vec2 p) {
      // The nearest segment decides, and Points has made sure that there is at least one.
      // Subtracting the half width turns the distance from the path into a distance from the
      // stroke's edge: with a half width of 1, a point 0.4 away gives -0.6 and is inside.
      double best = SegmentDistance(p, points[0], points[1]);
      for (std::size_t i = 2; i < points.size(); ++i) {
        best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
      }
      return best - half;
    };
    return g;
  }
  if (kind == "arc") {
    const auto n = Numbers(line, words, 5, frame, "arc cx cy radius from_angle to_angle [w=width]");
    const double half = LineHalfWidth(attributes, frame, pixels_per_unit);
    // Covers the full circle whatever the angles, so no work is needed to find the extent of a
    // partial arc.
    ShapeGeometry g = Bounds({{n[0] - n[2], n[1] - n[2]}, {n[0] + n[2], n[1] + n[2]}}, half);
    g.centre = {n[0], n[1]};
    g.distance = [=](Vec2 p) { return ArcDistance(p, {n[0], n[1]}, n[2], n[3], n[4]) - half; };
    return g;
  }
  if (kind == "star") {
    const auto n = Numbers(line, words, 5, frame, "star cx cy outer_radius inner_radius points");
    // Fractions are cut off, so 5.9 gives five points.
    const int tips = static_cast<int>(n[4]);
    if (tips < 2 || tips > 32) Fail(line, "a star has 2..32 points");
    std::vector<Vec2> points;
    // Outer and inner corners alternate, starting with an outer one straight up. Five points make
    // ten corners 36 degrees apart: the first at -90 degrees on the outer radius, the next at -54
    // on the inner.
    for (int i = 0; i < tips * 2; ++i) {
      const double angle = -std::numbers::pi / 2 + std::numbers::pi * i / tips;
      const double radius = (i % 2 == 0) ? n[2] : n[3];
      points.push_back({n[0] + radius * std::cos(angle), n[1] + radius * std::sin(angle)});
    }
    ShapeGeometry g = Bounds(points, 0.0);
    // With an odd number of points the box is not centred on the star, because no tip points
    // straight down. Using the given centre as the pivot keeps a turning star from wobbling.
    g.centre = {n[0], n[1]};
    g.distance = [=](Vec2 p) { return PolygonDistance(p, points); };
    return g;
  }
  Fail(line, "unknown shape '" + kind + "'");
}

// Must list the same words as ReadGeometry. A shape added only there is never reached, and one
// added only here ends in its "unknown shape" error.
bool IsShape(const std::string& word) {
  return word == "rect" || word == "circle" || word == "ellipse" || word == "poly" ||
         word == "line" || word == "arc" || word == "star";
}

}  // namespace

// The library and the anchors are held by reference, so both must outlive the painter.
VectorPainter::VectorPainter(const VectorLibrary& library, FrameIndex frame, double view_scale,
                             Anchors& anchors)
    : library_(library), frame_(frame), view_scale_(view_scale), anchors_(anchors) {}

void VectorPainter::Paint(const std::vector<SourceLine>& body, Image& layer, const Affine& to_pixels,
                          const Variables& variables, int depth) {
  if (depth > kMaxDepth) Fail(body.empty() ? SourceLine{} : body[0], "drawings nest too deep");
  for (std::size_t at = 0; at < body.size(); ++at) {
    // Works on a copy, so a drawing's stored body can be painted again with other values.
    // Substituting before the word is looked at lets a parameter supply the word itself.
    const SourceLine line = Substitute(body[at], variables);
    const std::string& word = line.tokens[0];
    if (word == kGroupWord) {
      // The block is taken from the unsubstituted body; the nested Paint call fills in its
      // parameters from the same variables.
      const auto inner = ReadBlock(body, at, {kGroupWord});
      PaintGroup(line, inner, layer, to_pixels, variables, depth);
    } else if (word == "use") {
      // The variables are not passed on: the line already has its values, and the drawing sees
      // only its own parameters.
      PaintUse(line, layer, to_pixels, depth);
    } else if (word == "anchor") {
      PlaceAnchor(line, to_pixels);
    } else if (IsShape(word)) {
      PaintShape(line, layer, to_pixels);
    } else {
      Fail(line, "unknown word '" + word + "' (expected a shape, group, use or anchor)");
    }
  }
}

void VectorPainter::PaintShape(const SourceLine& line, Image& layer, const Affine& to_pixels) {
  Attributes attributes(line, 1);
  if (!Shown(attributes, frame_)) return;
  const auto fill_text = attributes.Take("fill");
  const auto stroke_text = attributes.Take("stroke");
  if (!fill_text && !stroke_text) Fail(line, "a shape needs fill= or stroke=");
  // The word is picked per frame, so a fill can erase on one frame and paint a colour on another.
  const bool erase = fill_text && PickFrameWord(line, *fill_text, frame_) == "erase";
  const Rgba fill = (fill_text && !erase)
                        ? ParseColor(line, PickFrameWord(line, *fill_text, frame_), library_.colors)
                        : Rgba{};
  const Rgba stroke = stroke_text
                          ? ParseColor(line, PickFrameWord(line, *stroke_text, frame_), library_.colors)
                          : Rgba{};
  // Uses the sprite's view scale and not the scale of the enclosing groups, so strokes keep their
  // thickness when a drawing is enlarged. With 4 pixels per view unit, sw=2 is 8 pixels at any
  // placement.
  const double stroke_pixels = ParseFrameNumber(line, attributes.TakeOr("sw", "1"), frame_) * view_scale_;
  const double rot = ParseFrameNumber(line, attributes.TakeOr("rot", "0"), frame_);
  const auto pivot_text = attributes.Take("pivot");

  const double pixels_per_unit = to_pixels.Scale();
  // Has to run before RejectUnused, because it takes r= and w=.
  ShapeGeometry geometry = ReadGeometry(line.tokens[0], attributes, frame_, pixels_per_unit);
  attributes.RejectUnused();

  const Point pivot = pivot_text ? ParsePoint(line, *pivot_text, frame_)
                                 : Point{geometry.centre.x, geometry.centre.y};
  // Moves the pivot to the origin, turns, and moves it back, so the pivot stays in place. Only
  // then does the map go on to pixels.
  const Affine shape_to_pixels = Affine::Translate(-pivot.x, -pivot.y)
                                     .Then(Affine::Rotate(rot))
                                     .Then(Affine::Translate(pivot.x, pivot.y))
                                     .Then(to_pixels);
  const Affine pixels_to_shape = shape_to_pixels.Inverse();

  // All four corners are mapped because after a rotation any of them can be the outermost. The
  // starting values are far outside, so the first corner replaces them.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const Vec2 corner : {geometry.low, Vec2{geometry.high.x, geometry.low.y}, geometry.high,
                            Vec2{geometry.low.x, geometry.high.y}}) {
    const Vec2 p = shape_to_pixels.Apply(corner);
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  // One spare pixel is kept on each side before clamping to the layer: a span from 2.3 to 5.6
  // tests columns 1 to 7. A shape wholly outside the layer leaves an empty range, and nothing is
  // drawn.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
  const int x1 = std::min(layer.Width() - 1, static_cast<int>(std::ceil(right)) + 1);
  const int y1 = std::min(layer.Height() - 1, static_cast<int>(std::ceil(bottom)) + 1);
  const double scale = shape_to_pixels.Scale();
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Tests the pixel's centre, mapped back into the shape's own units.
      const Vec2 p = pixels_to_shape.Apply({x + 0.5, y + 0.5});
      // Scaled to pixels so that it can be compared with the stroke width.
      const double d = geometry.distance(p) * scale;
      if (d > 0.0) continue;
      // The stroke lies inside the edge and does not enlarge the shape. With a width of 2 pixels,
      // a distance of -1.5 is stroke and -2.5 is fill.
      const bool on_edge = stroke_text && d > -stroke_pixels;
      if (erase && !on_edge) {
        // Overwrites instead of blending, and touches only the current layer: erasing inside a
        // group does not cut into what the parent has already painted.
        layer.Set(x, y, Rgba{});
      } else if (on_edge) {
        layer.Blend(x, y, stroke);
      } else {
        layer.Blend(x, y, fill);
      }
    }
  }
}

void VectorPainter::PaintGroup(const SourceLine& line, const std::vector<SourceLine>& body,
                               Image& layer, const Affine& to_pixels, const Variables& variables,
                               int depth) {
  Attributes attributes(line, 1);
  if (!attributes.Positional().empty()) Fail(line, "write: group [at=] [rot=] [scale=] [flip=x] [outline=] [alpha=]");
  if (!Shown(attributes, frame_)) return;
  const Affine placement = Placement(attributes, frame_);
  const auto outline = attributes.Take("outline");
  const double alpha = ParseFrameNumber(line, attributes.TakeOr("alpha", "1"), frame_);
  attributes.RejectUnused();
  // A separate layer lets the outline follow the group as a whole and applies alpha once, instead
  // of to each overlapping shape.
  Image inner(layer.Width(), layer.Height());
  Paint(body, inner, placement.Then(to_pixels), variables, depth + 1);
  // Added after scaling, so it is one layer pixel wide at any placement, and before compositing,
  // so it fades along with alpha.
  if (outline) AddOutline(inner, ParseColor(line, PickFrameWord(line, *outline, frame_), library_.colors));
  layer.Composite(inner, std::clamp(alpha, 0.0, 1.0));
}

void VectorPainter::PaintUse(const SourceLine& line, Image& layer, const Affine& to_pixels, int depth) {
  Attributes attributes(line, 1);
  if (attributes.Positional().size() != 1) Fail(line, "write: use <drawing> [placement] [parameter=value ...]");
  if (!Shown(attributes, frame_)) return;
  const auto found = library_.defines.find(attributes.Positional()[0]);
  if (found == library_.defines.end()) Fail(line, "unknown drawing '" + attributes.Positional()[0] + "'");
  const VectorDefine& define = found->second;
  const Affine placement = Placement(attributes, frame_);
  const auto outline = attributes.Take("outline");
  const double alpha = ParseFrameNumber(line, attributes.TakeOr("alpha", "1"), frame_);
  Variables variables;
  // Defaults go in first, so each parameter has a value and the names present are exactly those
  // that use may set. A default w=2 with w=5 on the line ends as 5.
  for (const auto& [name, value] : define.parameters) variables[name] = value;
  // Must come after show, placement, outline and alpha have been taken. Whatever is left has to be
  // a parameter, so a misspelt attribute fails here and RejectUnused is not needed.
  for (const auto& [name, value] : attributes.TakeRest()) {
    if (variables.count(name) == 0) {
      Fail(line, "drawing '" + attributes.Positional()[0] + "' has no parameter '" + name + "'");
    }
    variables[name] = value;
  }
  Image inner(layer.Width(), layer.Height());
  Paint(define.body, inner, placement.Then(to_pixels), variables, depth + 1);
  if (outline) AddOutline(inner, ParseColor(line, PickFrameWord(line, *outline, frame_), library_.colors));
  layer.Composite(inner, std::clamp(alpha, 0.0, 1.0));
}

void VectorPainter::PlaceAnchor(const SourceLine& line, const Affine& to_pixels) {
  Attributes attributes(line, 1);
  const auto& words = attributes.Positional();
  if (words.size() != 3) Fail(line, "write: anchor <name> x y [rot=degrees]");
  const double rot = ParseFrameNumber(line, attributes.TakeOr("rot", "0"), frame_);
  // An anchor does not take show=, so that is rejected too; to leave one out on some frames, put
  // it in a group with show=.
  attributes.RejectUnused();
  const Vec2 at = to_pixels.Apply({ParseFrameNumber(line, words[1], frame_), ParseFrameNumber(line, words[2], frame_)});
  const double radians = rot * std::numbers::pi / 180.0;
  // Sends a unit vector through the map, so turns and flips of the enclosing groups show in the
  // angle. Its length does not matter to atan2, so scale has no effect.
  const Vec2 direction = to_pixels.ApplyVector({std::cos(radians), std::sin(radians)});
  // A later anchor of the same name replaces the earlier one within the frame.
  anchors_[words[0]] = Anchor{at.x, at.y, std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi};
}

void AddOutline(Image& image, Rgba color) {
  // Neighbours are read from an untouched copy. Reading the image being changed would let fresh
  // outline pixels count as neighbours and spread the colour to the right and down.
  const Image source = image;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Any alpha above 0 counts as part of the picture, so faint pixels are kept and get an
      // outline around them. The image does not grow, so a shape at its border has no outline on
      // that side.
      if (source.At(x, y).a != 0) continue;
      const bool touches = (x > 0 && source.At(x - 1, y).a != 0) ||
                           (x + 1 < image.Width() && source.At(x + 1, y).a != 0) ||
                           (y > 0 && source.At(x, y - 1).a != 0) ||
                           (y + 1 < image.Height() && source.At(x, y + 1).a != 0);
      if (touches) image.Set(x, y, color);
    }
  }
}

}  // namespace assetgen
