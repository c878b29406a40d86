/*
 * Deals with a returning player's store that lacks some of its records: the store is copied aside
 * and one note of the loss is kept for the whole process. Report() either sets that note and
 * raises Found or, when the copy fails, passes the case to SaveProblem and leaves the note as it
 * was. Known(), Message() and BackupPath() read the note, and Clear() drops it.
 */
#include "persistence/record_loss.h"

#include <optional>
#include <utility>

#include "persistence/save_outcome.h"
#include "persistence/save_problem.h"
#include "persistence/save_storage.h"
#include "platform/core/log.h"
#include "platform/store/store_backup.h"

namespace dotori {
namespace {

struct Loss {
  std::filesystem::path backup;  // empty for a store in memory, which has no file to copy
};

// An empty optional means no loss is known.
std::optional<Loss>& State() {
  static std::optional<Loss> loss;
  return loss;
}

// Quotes each key: player_data and skill_data become "player_data", "skill_data"; an empty list
// gives an empty text.
std::string Joined(const std::vector<std::string_view>& keys) {
  std::string text;
  for (std::string_view key : keys) text += (text.empty() ? "\"" : ", \"") + std::string(key) + "\"";
  return text;
}

}  // namespace

bool RecordLoss::Report(const std::vector<std::string_view>& missing_keys) {
  const std::filesystem::path& database = SaveStorage::DatabaseFile();
  const std::string what = "the store holds a returning player's save without the record(s) " + Joined(missing_keys) +
                           " and there is no old save file for them";
  Loss loss;
  // A store in memory skips the copy but is still noted as a loss, and Message() then leaves out
  // the line about the copy.
  if (!database.empty()) {
    const engine::StoreBackupResult backup = engine::BackupDamagedStore(database);
    if (!backup.ok) {
      SaveProblemReport report;
      report.kind = SaveProblemKind::UnreadableRecord;
      report.what = what;
      report.file = database;
      report.backup_error = backup.reason;
      SaveProblem::Report(std::move(report));
      return false;
    }
    loss.backup = backup.backup_path;
  }
  engine::Log("save: " + what + "; they start new");
  if (!loss.backup.empty()) engine::Log("save: the save as it was is copied to " + loss.backup.string());
  SaveOutcome::NoteLoss(what);
  // Set before Found is raised, since a listener that reads Message() would otherwise get an empty
  // text.
  State() = std::move(loss);
  Found.Raise();
  return true;
}

bool RecordLoss::Known() { return State().has_value(); }

std::string RecordLoss::Message() {
  if (!Known()) return {};
  const std::string copy = BackupPath().empty() ? "" : "\n기존 저장 데이터 사본: " + BackupPath().string();
  return "저장 데이터 일부를 찾을 수 없어 그 부분만 새로 시작합니다." + copy;
}

// The reference can point into the noted loss, so it must not be kept past Clear().
const std::filesystem::path& RecordLoss::BackupPath() {
  static const std::filesystem::path none;
  return Known() ? State()->backup : none;
}

void RecordLoss::Clear() { State().reset(); }

}  // namespace dotori
