#pragma once
// Collects the lines of a block up to its matching "end"; nested blocks opened by any of the
// given words are kept whole inside it.
#include <set>
#include <string>
#include <vector>

#include "assetgen/source_lines.h"

namespace assetgen {

// `at` indexes the block's opening line and is left on its "end". A missing end fails at the opening.
std::vector<SourceLine> ReadBlock(const std::vector<SourceLine>& lines, std::size_t& at,
                                  const std::set<std::string>& nesting_words);

}  // namespace assetgen
