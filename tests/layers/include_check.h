#pragma once

#include <map>
#include <string>
#include <vector>

#include "layers/layer_table.h"
#include "layers/source_tree.h"

namespace layers {

// Every include of the tree the table does not allow, one line each naming the file, the line
// and the arrow: a folder using one it may not, an outside header no library of the table
// names, a quoted include that is not a path from src/, a file outside the table's folders,
// and a file that reaches a confined library through a header of the library's folder.
std::vector<std::string> CheckIncludes(const LayerTable& table, const std::map<std::string, SourceFile>& files);

}  // namespace layers
