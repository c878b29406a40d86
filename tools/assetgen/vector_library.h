#pragma once
// The parsed contents of vector sources (.vec): named colours, drawings that can be reused with
// parameters ("define"), and the sprites to render. Format: assets-src/README.md.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "assetgen/color.h"
#include "assetgen/source_lines.h"

namespace assetgen {

struct VectorDefine {
  SourceLine header;
  std::vector<std::pair<std::string, std::string>> parameters;  // name and default value
  std::vector<SourceLine> body;
};

struct VectorSprite {
  SourceLine header;
  std::vector<SourceLine> body;
};

struct VectorLibrary {
  ColorNames colors;
  std::map<std::string, VectorDefine> defines;
  std::vector<VectorSprite> sprites;
};

// Words that open a nested block inside a drawing's body.
inline const char* const kGroupWord = "group";

// Reads a file with its includes; sprites are taken from the top file only.
void ReadVectorLibrary(const std::filesystem::path& path, SourceReader& reader, VectorLibrary& library,
                       int depth = 0);

}  // namespace assetgen
