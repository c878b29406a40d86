#pragma once

#include <ostream>
#include <string>

namespace dotori {

// `dotori save inspect [--data-dir DIR]`: prints the stored settings and the four records of
// the save in DIR (or the player's data folder) as JSON on `out`. Reads only, without the
// running game's hold on the folder and also on read-only media: it never creates, changes,
// converts, checkpoints or backs up a file. 0 when everything could be read and the game would
// load it; 4 when everything could be read but a setting holds what the game refuses to load (the
// JSON shows what is stored instead of its value); 1 when there is no save or some part of it
// cannot be read. `err` says why, and the JSON marks the part.
int RunSaveInspect(const std::string& data_dir, std::ostream& out, std::ostream& err);

}  // namespace dotori
