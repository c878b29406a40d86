/*
 * Reads a vector source line by line into a library of colours, drawings and sprites. An include
 * is read into the same library at the point where it stands, so its colours are known to the
 * lines after it. Bodies are kept as unparsed lines, and their shapes and parameters are checked
 * only when painted.
 */
#include "assetgen/vector_library.h"

#include "assetgen/attributes.h"
#include "assetgen/block_reader.h"

namespace assetgen {

namespace {

// The top file has depth 0, so a chain of eight includes passes and a ninth fails. This also stops
// a file that includes itself.
constexpr int kMaxIncludeDepth = 8;

// Parameter names a drawing may not use: "use" keeps them for placing the drawing.
bool IsPlacementWord(const std::string& name) {
  return name == "at" || name == "rot" || name == "scale" || name == "flip" || name == "outline" ||
         name == "alpha" || name == "show";
}

void ReadDefine(const std::vector<SourceLine>& lines, std::size_t& at, VectorLibrary& library) {
  const SourceLine header = lines[at];
  Attributes attributes(header, 1);
  if (attributes.Positional().size() != 1) Fail(header, "write: define <name> [parameter=default ...]");
  VectorDefine define{header, attributes.TakeRest(), {}};
  // PaintUse takes the placement words for itself before matching the rest against the parameters,
  // so a parameter with such a name could never be set.
  for (const auto& [name, value] : define.parameters) {
    if (IsPlacementWord(name)) Fail(header, "'" + name + "' is a placement word, not a parameter");
  }
  define.body = ReadBlock(lines, at, {kGroupWord});
  const std::string& name = attributes.Positional()[0];
  // A name must be unique across the top file and its includes, so including a file with drawings
  // twice fails here.
  if (library.defines.count(name) != 0) Fail(header, "drawing '" + name + "' is defined twice");
  library.defines[name] = std::move(define);
}

}  // namespace

void ReadVectorLibrary(const std::filesystem::path& path, SourceReader& reader, VectorLibrary& library,
                       int depth) {
  const auto lines = reader.Read(path);
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const SourceLine& line = lines[at];
    const std::string& word = line.tokens[0];
    if (word == "include") {
      if (line.tokens.size() != 2) Fail(line, "write: include <file>");
      if (depth >= kMaxIncludeDepth) Fail(line, "includes nest too deep");
      ReadVectorLibrary(path.parent_path() / line.tokens[1], reader, library, depth + 1);
    } else if (word == "color") {
      if (line.tokens.size() != 3) Fail(line, "write: color <name> <colour>");
      // The value is parsed with the colours known so far, so order matters. Unlike a drawing, a
      // repeated colour name replaces the earlier one.
      library.colors[line.tokens[1]] = ParseColor(line, line.tokens[2], library.colors);
    } else if (word == "define") {
      ReadDefine(lines, at, library);
    } else if (word == "sprite") {
      if (depth > 0) Fail(line, "an included file holds colours and drawings only");
      const SourceLine header = line;
      library.sprites.push_back({header, ReadBlock(lines, at, {kGroupWord})});
    } else {
      Fail(line, "unknown word '" + word + "' (expected include, color, define or sprite)");
    }
  }
}

}  // namespace assetgen
