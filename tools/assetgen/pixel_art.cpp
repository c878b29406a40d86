/*
 * Reads a source and its includes into one library, then paints the sprites frame by frame and
 * saves each frame as a picture. Reading finishes before painting starts, so a sprite may use a
 * palette or grid defined further down. Painting works at one pixel per grid cell, and enlarging
 * comes last. Mistakes are reported through Fail, which the code relies on not to return.
 */
#include "assetgen/pixel_art.h"

#include <map>

#include "assetgen/attributes.h"
#include "assetgen/block_reader.h"
#include "assetgen/color.h"
#include "assetgen/frame_paths.h"
#include "assetgen/picture_side.h"
#include "assetgen/values.h"

namespace assetgen {

namespace {

struct Palette {
  std::map<char, Rgba> colors;
};

// Rows keep their source lines so that a bad character found while painting can be reported at its
// own row. ReadGrid ensures that there is at least one row and that all have the same width.
struct Grid {
  std::vector<SourceLine> rows;
  int width = 0;
  int height = 0;
};

// Shared by the main file and its includes. A palette or grid defined again under the same name
// replaces the earlier one, while sprites keep their source order.
struct PixelLibrary {
  std::map<std::string, Palette> palettes;
  std::map<std::string, Grid> grids;
  std::vector<std::pair<SourceLine, std::vector<SourceLine>>> sprites;
};

constexpr int kMaxIncludeDepth = 8;

// `at` enters on the header line, and ReadBlock moves it over the body so that ReadLibrary's loop
// goes on after the block.
void ReadPalette(const std::vector<SourceLine>& lines, std::size_t& at, PixelLibrary& library) {
  const SourceLine& header = lines[at];
  Attributes attributes(header, 1);
  if (attributes.Positional().size() != 1) Fail(header, "write: palette <name> [from=<palette>]");
  Palette palette;
  if (auto base = attributes.Take("from")) {
    const auto found = library.palettes.find(*base);
    if (found == library.palettes.end()) Fail(header, "unknown palette '" + *base + "'");
    // Copies the base as it stands now, so the base must be defined above this line, and later
    // changes to it do not reach this palette.
    palette = found->second;
  }
  attributes.RejectUnused();
  for (const SourceLine& entry : ReadBlock(lines, at, {})) {
    if (entry.tokens.size() != 2 || entry.tokens[0].size() != 1) {
      Fail(entry, "write one character and its colour, such as: k #1d1a24");
    }
    // Replaces an inherited colour with the same character, so a variant only lists what differs.
    palette.colors[entry.tokens[0][0]] = ParseColor(entry, entry.tokens[1], {});
  }
  library.palettes[attributes.Positional()[0]] = palette;
}

void ReadGrid(const std::vector<SourceLine>& lines, std::size_t& at, PixelLibrary& library) {
  const SourceLine& header = lines[at];
  if (header.tokens.size() != 2) Fail(header, "write: grid <name>");
  Grid grid;
  grid.rows = ReadBlock(lines, at, {});
  if (grid.rows.empty()) Fail(header, "grid '" + header.tokens[1] + "' has no rows");
  for (const SourceLine& row : grid.rows) {
    if (row.tokens.size() != 1) Fail(row, "a grid row is one word without blanks");
    const int width = static_cast<int>(row.tokens[0].size());
    // Zero means that no row has been seen yet; the first row sets the width for the rest.
    if (grid.width == 0) grid.width = width;
    if (width != grid.width) {
      Fail(row, "row is " + std::to_string(width) + " wide, the grid's first row " +
                    std::to_string(grid.width));
    }
  }
  grid.height = static_cast<int>(grid.rows.size());
  library.grids[header.tokens[1]] = grid;
}

void ReadLibrary(const std::filesystem::path& path, SourceReader& reader, PixelLibrary& library,
                 int depth) {
  const auto lines = reader.Read(path);
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const SourceLine& line = lines[at];
    const std::string& word = line.tokens[0];
    if (word == "include") {
      if (line.tokens.size() != 2) Fail(line, "write: include <file>");
      // The main file has depth 0, so an include inside a file at depth 8 fails. This also stops
      // files that include each other in a circle.
      if (depth >= kMaxIncludeDepth) Fail(line, "includes nest too deep");
      // The name is relative to the folder of the including file, not to the working directory.
      ReadLibrary(path.parent_path() / line.tokens[1], reader, library, depth + 1);
    } else if (word == "palette") {
      ReadPalette(lines, at, library);
    } else if (word == "grid") {
      ReadGrid(lines, at, library);
    } else if (word == "sprite") {
      if (depth > 0) Fail(line, "an included file holds palettes and grids only");
      std::vector<SourceLine> body;
      Attributes probe(line, 1);
      // A sprite with `grid=` is complete in its header and keeps an empty body; only a layered
      // sprite has a block to read.
      if (!probe.Has("grid")) body = ReadBlock(lines, at, {});
      library.sprites.emplace_back(line, body);
    } else {
      Fail(line, "unknown word '" + word + "' (expected include, palette, grid or sprite)");
    }
  }
}

const Palette& FindPalette(const SourceLine& line, const PixelLibrary& library,
                           const std::string& name) {
  const auto found = library.palettes.find(name);
  if (found == library.palettes.end()) Fail(line, "unknown palette '" + name + "'");
  return found->second;
}

const Grid& FindGrid(const SourceLine& line, const PixelLibrary& library, const std::string& name) {
  const auto found = library.grids.find(name);
  if (found == library.grids.end()) Fail(line, "unknown grid '" + name + "'");
  return found->second;
}

// Paints one grid with its top-left cell at (left, top). Parts that reach past the image are cut
// off, so layers may hang over the edge.
void PaintGrid(Image& image, const Grid& grid, const Palette& palette, const std::string& palette_name,
               int left, int top, bool flip_x) {
  for (int y = 0; y < grid.height; ++y) {
    const SourceLine& row = grid.rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < grid.width; ++x) {
      const char key = row.tokens[0][static_cast<std::size_t>(x)];
      const auto found = palette.colors.find(key);
      // Tested before clipping, so an unknown character fails even in a cell outside the image.
      // Empty cells need a palette entry too, such as a fully transparent colour.
      if (found == palette.colors.end()) {
        Fail(row, std::string("'") + key + "' is not in palette '" + palette_name + "'");
      }
      // Mirrors within the grid's own width: in a grid 8 wide, column 0 lands on left + 7 and
      // column 7 on left.
      const int px = left + (flip_x ? grid.width - 1 - x : x);
      const int py = top + y;
      if (image.Contains(px, py)) image.Blend(px, py, found->second);
    }
  }
}

void RenderSprite(const SourceLine& header, const std::vector<SourceLine>& body,
                  const PixelLibrary& library, Output& output) {
  Attributes attributes(header, 1);
  if (attributes.Positional().size() != 1) Fail(header, "write: sprite <resource path> ...");
  const std::string pattern = attributes.Positional()[0];
  const int frames = ParseInt(header, attributes.TakeOr("frames", "1"));
  if (frames < 1 || frames > 64) Fail(header, "frames must be 1..64");
  // Without the mark all frames would share one path, and Output refuses to write a path twice.
  if (frames > 1 && !HasFrameMark(pattern)) Fail(header, "an animated sprite's path needs {i}");
  const int scale = ParseInt(header, attributes.TakeOr("scale", "1"));
  if (scale < 1 || scale > 16) Fail(header, "scale must be 1..16");
  const auto grid_name = attributes.Take("grid");
  const auto palette_name = attributes.Take("palette");
  const auto size_text = attributes.Take("size");
  const auto flip = attributes.TakeOr("flip", "none");
  // Pivot and slice are written in grid cells, so they grow with the picture: `pivot=8,15` at
  // scale 4 becomes (32, 60).
  const PictureSide side = ReadPictureSide(attributes, scale);
  // Comes after all header words are taken and before the first frame, so an unknown word fails
  // before this sprite writes a file.
  attributes.RejectUnused();
  if (flip != "none" && flip != "x") Fail(header, "flip is x or none");

  for (int frame = 0; frame < frames; ++frame) {
    const FrameIndex index{frame, frames};
    Image image;
    if (grid_name) {
      if (!palette_name) Fail(header, "a sprite painted from one grid needs palette=");
      // Grid and palette are picked anew for each frame, so an animation can change either one.
      // The image takes its size from the chosen grid.
      const Grid& grid = FindGrid(header, library, PickFrameWord(header, *grid_name, index));
      const std::string chosen = PickFrameWord(header, *palette_name, index);
      image = Image(grid.width, grid.height);
      PaintGrid(image, grid, FindPalette(header, library, chosen), chosen, 0, 0, flip == "x");
    } else {
      if (!size_text) Fail(header, "a sprite made of layers needs size=");
      const Size size = ParseSize(header, *size_text);
      image = Image(size.width, size.height);
      if (body.empty()) Fail(header, "sprite has no layers");
      // Layers are painted in source order, each over the ones before it. Their lines are parsed
      // again for each frame because grid, palette and position can depend on the frame.
      for (const SourceLine& layer_line : body) {
        Attributes layer(layer_line, 1);
        if (layer_line.tokens[0] != "layer" || layer.Positional().size() != 1) {
          Fail(layer_line, "write: layer <grid> at=x,y [palette=<name>] [flip=x]");
        }
        const Grid& grid = FindGrid(layer_line, library, PickFrameWord(layer_line, layer.Positional()[0], index));
        // The layer's own palette wins over the sprite's; the word is empty only when neither
        // gives one.
        const std::string chosen = PickFrameWord(
            layer_line, layer.TakeOr("palette", palette_name.value_or("")), index);
        if (chosen.empty()) Fail(layer_line, "layer needs a palette");
        // Fractions are dropped toward zero when painting, so a layer at 2.7 starts in column 2.
        const Point at = ParsePoint(layer_line, layer.TakeOr("at", "0,0"), index);
        const std::string layer_flip = layer.TakeOr("flip", "none");
        layer.RejectUnused();
        PaintGrid(image, grid, FindPalette(layer_line, library, chosen), chosen,
                  static_cast<int>(at.x), static_cast<int>(at.y), layer_flip == "x");
      }
    }
    // Enlarging after all layers are blended keeps them on the same cell grid: a 16 x 16 image at
    // scale 4 is saved as 64 x 64.
    output.SavePicture(FramePath(pattern, frame), Upscale(image, scale), {}, side);
  }
}

}  // namespace

void GeneratePixelArt(const std::filesystem::path& source, SourceReader& reader, Output& output) {
  PixelLibrary library;
  ReadLibrary(source, reader, library, 0);
  for (const auto& [header, body] : library.sprites) RenderSprite(header, body, library, output);
}

}  // namespace assetgen
