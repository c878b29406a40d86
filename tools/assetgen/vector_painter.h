#pragma once
// Renders the body of a vector sprite or drawing for one frame: shapes, groups, reused drawings
// and anchors. Edges are crisp: a pixel is inside a shape when its centre is.
#include <map>
#include <string>
#include <vector>

#include "assetgen/geometry.h"
#include "assetgen/image.h"
#include "assetgen/output.h"
#include "assetgen/values.h"
#include "assetgen/vector_library.h"

namespace assetgen {

using Variables = std::map<std::string, std::string>;

class VectorPainter {
 public:
  // `view_scale` is the sprite's pixels per view unit; stroke widths are in view units.
  VectorPainter(const VectorLibrary& library, FrameIndex frame, double view_scale, Anchors& anchors);

  void Paint(const std::vector<SourceLine>& body, Image& layer, const Affine& to_pixels,
             const Variables& variables, int depth);

 private:
  void PaintShape(const SourceLine& line, Image& layer, const Affine& to_pixels);
  void PaintGroup(const SourceLine& line, const std::vector<SourceLine>& body, Image& layer,
                  const Affine& to_pixels, const Variables& variables, int depth);
  void PaintUse(const SourceLine& line, Image& layer, const Affine& to_pixels, int depth);
  void PlaceAnchor(const SourceLine& line, const Affine& to_pixels);

  const VectorLibrary& library_;
  FrameIndex frame_;
  double view_scale_;
  Anchors& anchors_;
};

// Gives every transparent pixel that touches an opaque one (left, right, up, down) the colour.
void AddOutline(Image& image, Rgba color);

}  // namespace assetgen
