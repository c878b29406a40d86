/*
 * Hands each source to the generator for its extension and writes a dependency file for make. One
 * reader and one output serve all Process calls, so a table can find pictures made by earlier
 * calls, and the dependency list covers the sources read so far. WriteDepfile therefore belongs
 * after the last Process call.
 */
#include "assetgen/generator.h"

#include <fstream>

#include "assetgen/animation_table.h"
#include "assetgen/pixel_art.h"
#include "assetgen/sound_recipe.h"
#include "assetgen/tune_render.h"
#include "assetgen/vector_art.h"

namespace assetgen {

namespace {

std::string Escaped(const std::filesystem::path& path) {
  std::string text;
  for (const char c : std::filesystem::absolute(path).lexically_normal().string()) {
    if (c == ' ' || c == '#' || c == '\\') text += '\\';
    if (c == '$') text += '$';
    text += c;
  }
  return text;
}

}  // namespace

Generator::Generator(std::filesystem::path output_folder) : output_(std::move(output_folder)) {}

void Generator::Process(const std::filesystem::path& source) {
  // The comparison is exact, so an upper-case extension such as ".PIX" is rejected.
  const std::string extension = source.extension().string();
  if (extension == ".pix") {
    GeneratePixelArt(source, reader_, output_);
  } else if (extension == ".vec") {
    GenerateVectorArt(source, reader_, output_);
  } else if (extension == ".anim") {
    GenerateAnimationTables(source, reader_, output_);
  } else if (extension == ".sfx") {
    GenerateSounds(source, reader_, output_);
  } else if (extension == ".tune") {
    GenerateTune(source, reader_, output_);
  } else {
    throw SourceError(source.string() + ": unknown kind of source (.pix, .vec, .anim, .sfx, .tune)");
  }
}

void Generator::WriteDepfile(const std::filesystem::path& depfile, const std::filesystem::path& target) const {
  std::filesystem::create_directories(depfile.parent_path());
  std::ofstream out(depfile, std::ios::binary);
  out << Escaped(target) << ":";
  for (const auto& path : reader_.FilesRead()) out << " \\\n  " << Escaped(path);
  out << "\n";
}

}  // namespace assetgen
