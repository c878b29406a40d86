#pragma once
// Turns each source file into its outputs, chosen by the file's extension: .pix pixel art,
// .vec vector drawings, .anim animation tables, .sfx sound effects, .tune music.
#include <filesystem>
#include <vector>

#include "assetgen/output.h"
#include "assetgen/source_lines.h"

namespace assetgen {

class Generator {
 public:
  explicit Generator(std::filesystem::path output_folder);

  // Sources are processed in the order given; an animation table follows the pictures it names.
  void Process(const std::filesystem::path& source);

  const std::vector<std::filesystem::path>& FilesRead() const { return reader_.FilesRead(); }
  const Output& Outputs() const { return output_; }
  void SetReport(std::ostream* report) { output_.SetReport(report); }

  // A make-style dependency file: `target` depends on every source file read.
  void WriteDepfile(const std::filesystem::path& depfile, const std::filesystem::path& target) const;

 private:
  SourceReader reader_;
  Output output_;
};

}  // namespace assetgen
