/*
 * Collects a block's body by counting nested openings, so an inner "end" does not close the outer
 * block.
 */
#include "assetgen/block_reader.h"

namespace assetgen {

std::vector<SourceLine> ReadBlock(const std::vector<SourceLine>& lines, std::size_t& at,
                                  const std::set<std::string>& nesting_words) {
  const SourceLine& opening = lines[at];
  std::vector<SourceLine> body;
  int depth = 0;
  for (++at; at < lines.size(); ++at) {
    const std::string& word = lines[at].tokens[0];
    // An "end" followed by more words is ordinary body text. Inner ends stay in the body, the
    // block's own does not.
    if (word == "end" && lines[at].tokens.size() == 1) {
      if (depth == 0) return body;
      --depth;
    } else if (nesting_words.count(word) != 0) {
      ++depth;
    }
    body.push_back(lines[at]);
  }
  Fail(opening, "'" + opening.tokens[0] + "' has no matching 'end'");
}

}  // namespace assetgen
