/*
 * Turns one vector source into pictures. The source and its includes are parsed into a library
 * first, and then every sprite is drawn frame by frame. Each frame gets a fresh image, painter and
 * anchor map; an optional outline is added, and the result is enlarged just before it is saved.
 */
#include "assetgen/vector_art.h"

#include <cmath>

#include "assetgen/attributes.h"
#include "assetgen/frame_paths.h"
#include "assetgen/picture_side.h"
#include "assetgen/vector_library.h"
#include "assetgen/vector_painter.h"

namespace assetgen {

namespace {

void RenderSprite(const VectorSprite& sprite, const VectorLibrary& library, Output& output) {
  const SourceLine& header = sprite.header;
  Attributes attributes(header, 1);
  if (attributes.Positional().size() != 1) Fail(header, "write: sprite <resource path> size=WxH ...");
  const std::string pattern = attributes.Positional()[0];
  const auto size_text = attributes.Take("size");
  if (!size_text) Fail(header, "a sprite needs size=");
  const Size size = ParseSize(header, *size_text);
  const Size view = ParseSize(header, attributes.TakeOr("view", *size_text));
  const int frames = ParseInt(header, attributes.TakeOr("frames", "1"));
  if (frames < 1 || frames > 64) Fail(header, "frames must be 1..64");
  if (frames > 1 && !HasFrameMark(pattern)) Fail(header, "an animated sprite's path needs {i}");
  const auto outline = attributes.Take("outline");
  const auto background = attributes.Take("bg");
  const int scale = ParseInt(header, attributes.TakeOr("scale", "1"));
  if (scale < 1 || scale > 16) Fail(header, "scale must be 1..16");
  // One factor serves both axes in the painter, so the two ratios must agree. size=32x32 with
  // view=16x16 gives 2 and 2; size=32x16 with the same view gives 2 and 1 and fails.
  const double scale_x = static_cast<double>(size.width) / view.width;
  const double scale_y = static_cast<double>(size.height) / view.height;
  if (std::fabs(scale_x - scale_y) > 1e-9) Fail(header, "size and view must have the same shape");
  // Both enlargements count here: a view ratio of 2 with scale=3 passes 6 saved pixels per view
  // unit.
  const PictureSide side = ReadPictureSide(attributes, scale_x * scale);
  // Has to follow the last Take, or valid attributes would count as unused.
  attributes.RejectUnused();

  for (int frame = 0; frame < frames; ++frame) {
    const FrameIndex index{frame, frames};
    Image image(size.width, size.height);
    if (background) {
      const Rgba color = ParseColor(header, PickFrameWord(header, *background, index), library.colors);
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) image.Set(x, y, color);
      }
    }
    Anchors anchors;
    VectorPainter painter(library, index, scale_x, anchors);
    painter.Paint(sprite.body, image, Affine::ScaleBy(scale_x), {}, 0);
    // Drawn before Upscale, so the outline is enlarged together with the picture.
    if (outline) AddOutline(image, ParseColor(header, PickFrameWord(header, *outline, index), library.colors));
    // The painter records anchors in pixels of the small image. Positions must grow with the
    // picture, while angles stay as they are.
    for (auto& [name, anchor] : anchors) {
      anchor.x *= scale;
      anchor.y *= scale;
    }
    output.SavePicture(FramePath(pattern, frame), Upscale(image, scale), anchors, side);
  }
}

}  // namespace

void GenerateVectorArt(const std::filesystem::path& source, SourceReader& reader, Output& output) {
  VectorLibrary library;
  ReadVectorLibrary(source, reader, library);
  for (const VectorSprite& sprite : library.sprites) RenderSprite(sprite, library, output);
}

}  // namespace assetgen
