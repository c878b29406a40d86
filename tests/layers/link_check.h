#pragma once

#include <map>
#include <string>
#include <vector>

#include "layers/layer_table.h"
#include "layers/source_tree.h"

namespace layers {

// One library or program of src/ as CMake sees it.
struct BuildTarget {
  std::string folder;
  // Paths relative to src/.
  std::vector<std::string> sources;
  // Every link entry as written (PUBLIC and PRIVATE), and the public ones.
  std::vector<std::string> links;
  std::vector<std::string> interface_links;
};

// The file the build writes at configure time (src/CMakeLists.txt), by target name. Lines:
// "target NAME FOLDER", then its SOURCES, LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES, each a
// property name and a ;-list.
std::map<std::string, BuildTarget> ParseBuildTargets(const std::string& text);

// Every link the table does not allow, every confined library linked publicly, every source
// file that no target builds, and every include of another folder that its target does not
// reach through its links (a dependency that compiles only because the header is inline).
std::vector<std::string> CheckLinks(const LayerTable& table, const std::map<std::string, BuildTarget>& targets,
                                    const std::map<std::string, SourceFile>& files);

}  // namespace layers
