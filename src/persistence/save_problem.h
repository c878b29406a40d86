#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/event.h"

namespace dotori {

enum class SaveProblemKind {
  DamagedDatabase,      // the settings database is not one, is corrupt, or is not ours
  UnavailableDatabase,  // the settings database could not be reached (locked, no permission)
  UnreadableRecord,     // a stored record or an old save file cannot be read
};

struct SaveProblemReport {
  SaveProblemKind kind = SaveProblemKind::UnreadableRecord;
  std::string what;                             // for the log: what failed and where
  std::filesystem::path file;                   // the file kept as it is; empty for a store in memory
  std::vector<std::filesystem::path> backups;   // the copies made before anything touched it
  std::string backup_error;                     // why a copy could not be made
};

// A save the game cannot read. While one is known nothing is saved, so the stored data stays
// exactly as it is, and the player chooses between quitting and starting over with the old save
// kept in its backup. The first problem of a run stays until the player starts over.
class SaveProblem {
 public:
  // Raised when a problem becomes known; the message dialog listens and reads Current().
  static inline engine::Event<> Found;

  static bool Active();
  static const SaveProblemReport* Current();

  // Logs the problem and keeps it, unless one is already known.
  static void Report(SaveProblemReport report);
  // A record or old save file that cannot be read: copies the database (and `bad_file`, when
  // given) aside, then reports. `bad_file` is the old save file that failed, if it was one.
  static void ReportUnreadable(std::string what, const std::filesystem::path& bad_file = {});

  // The message for the player, in Korean, with the backup's location.
  static std::string Message();
  // Where the old save was copied to; empty when no copy could be made.
  static std::filesystem::path BackupPath();

  // Starting over needs a backup of the old save.
  static bool CanStartOver();
  // Sets the unreadable save aside (its backup keeps it), opens an empty store, forgets the
  // problem and reloads the scene, which then starts as a first launch. False when it cannot.
  static bool StartOver();
  // Ends the game without saving anything.
  static void Quit();

  // Forgets the problem without touching any file (tests).
  static void Clear();
};

}  // namespace dotori
