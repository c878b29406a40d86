#pragma once
// The "key=value" words of a source line, kept apart from its positional words. Every key must be
// taken by the reader; one left over is a typo and fails with the line's place.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assetgen/source_lines.h"

namespace assetgen {

class Attributes {
 public:
  // Reads tokens from `first` on; a token with '=' is an attribute, any other is positional.
  Attributes(const SourceLine& line, std::size_t first);

  const SourceLine& Line() const { return line_; }
  const std::vector<std::string>& Positional() const { return positional_; }
  bool Has(const std::string& key) const;
  std::optional<std::string> Take(const std::string& key);
  std::string TakeOr(const std::string& key, const std::string& fallback);
  // Keys not taken so far, in source order, with their values (for a drawing's parameters).
  std::vector<std::pair<std::string, std::string>> TakeRest();
  void RejectUnused() const;

 private:
  SourceLine line_;
  std::vector<std::string> positional_;
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::vector<bool> used_;
};

}  // namespace assetgen
