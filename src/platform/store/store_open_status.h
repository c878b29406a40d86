#pragma once

#include <string_view>

namespace engine {

// How opening the settings database went.
enum class StoreOpenStatus {
  kOpened,        // ours, sound, ready (or new and empty, then created)
  kUnavailable,   // could not be reached: missing folder, no permission, locked, I/O error
  kNotADatabase,  // the file is not an SQLite database at all
  kCorrupt,       // an SQLite database that fails its check, or ours with its table missing
  kForeign,       // a sound database that belongs to another program
  kNewerVersion,  // ours, written by a newer version of the game
};

std::string_view StoreOpenStatusName(StoreOpenStatus status);

// The file exists and must be kept as it is: copy it aside before doing anything else with the
// save. An unavailable store is not among these; the file may be fine once it can be reached.
bool NeedsBackup(StoreOpenStatus status);

}  // namespace engine
