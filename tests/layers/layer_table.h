#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

// An outside library: the header prefixes that name it in an angle include and the CMake
// targets that link it.
struct OutsideLibrary {
  std::vector<std::string> header_prefixes;
  std::set<std::string> targets;
};

// The table of allowed dependencies between the folders of src/ (tests/layers/layers.txt).
struct LayerTable {
  // Folder -> the folders and libraries it may use, itself not included.
  std::map<std::string, std::set<std::string>> uses;
  std::map<std::string, OutsideLibrary> libraries;
  // Library -> the one folder that may include it.
  std::map<std::string, std::string> confined;
  // Confined library -> folders let out of its confinement for a while ("allow FOLDER: LIBRARY").
  std::map<std::string, std::set<std::string>> allowances;

  bool IsFolder(const std::string& name) const { return uses.count(name) != 0; }
  bool Allows(const std::string& folder, const std::string& used) const;
  // Whether files of `folder` may reach the confined `library`: its home or an allowance.
  bool MayReach(const std::string& folder, const std::string& library) const;
  // The table's folder that holds `path` (relative to src/): the longest one it starts with.
  std::string FolderOf(const std::string& path) const;
  // The library an angle include names; empty when none does.
  std::string LibraryOfHeader(const std::string& header) const;
  // The library a CMake target belongs to; empty when none.
  std::string LibraryOfTarget(const std::string& target) const;
};

struct ParsedTable {
  LayerTable table;
  // Lines that cannot be read, unknown names, confinement broken, cycles.
  std::vector<std::string> errors;
};

ParsedTable ParseLayerTable(const std::string& text);

// A standard header of C++ (<vector>, <cstdint>): no dot, no folder.
bool IsStandardHeader(const std::string& header);

}  // namespace layers
