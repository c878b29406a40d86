#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace engine::nrbf {

// The tool command `nrbf dump FILE [--base64]`. `args` are the words after "nrbf", so
// {"dump", "save.dat"} or {"dump", "player_data.txt", "--base64"}. The file holds one stream,
// or with --base64 its Base64 text (one line ending is allowed after it). Prints the graph as
// JSON to `out` and returns 0; when the file cannot be read or decoded prints one line with
// the reason to `err` and returns 1; a wrong command line prints the usage to `err` and
// returns 2.
int RunNrbfCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace engine::nrbf
