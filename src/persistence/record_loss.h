#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

namespace dotori {

// Records missing from a returning player's store, with no old save file to read them from.
// The run goes on with new records in their place, so the store is copied aside first and the
// player is told where the copy is; a run that found such a loss never ends as if all were well.
class RecordLoss {
 public:
  // Raised once the copy is made; the one-line dialog reads Message().
  static inline engine::Event<> Found;

  // Copies the store aside and notes the loss. When no copy can be made, the save is reported
  // as a save problem instead (nothing is saved in this run) and the answer is false.
  static bool Report(const std::vector<std::string_view>& missing_keys);

  static bool Known();
  // The message for the player, in Korean, with the copy's location.
  static std::string Message();
  static const std::filesystem::path& BackupPath();

  // Forgets the loss (tests).
  static void Clear();
};

}  // namespace dotori
