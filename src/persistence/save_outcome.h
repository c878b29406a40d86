#pragma once

#include <string>

namespace dotori {

// What became of the player's progress in this run, for the app's exit code: a run whose
// progress was not kept must not end as if it had been.
class SaveOutcome {
 public:
  // Progress from an earlier run was found missing (a record gone from the store); the player
  // has been told where the backup is.
  static void NoteLoss(const std::string& what);
  // A save of this run could not be stored (refused, failed or never reached the disk).
  static void NoteNotStored(const std::string& what);

  static bool LossNoted();
  static bool NotStored();
  // What was noted first, for the log; empty when nothing was.
  static const std::string& FirstNote();

  // Forgets everything noted (tests, and a fresh start over).
  static void Clear();
};

}  // namespace dotori
