/*
 * Holds the one save problem known in this run and carries out the player's answer to it. A report
 * is logged, stored and then announced through Found; later ones are only logged until StartOver
 * or Clear empties the slot. ReportUnreadable makes its copies before it reports. Whether those
 * copies succeeded decides CanStartOver, which in turn picks the message and guards StartOver, the
 * one place here that deletes the database.
 */
#include "persistence/save_problem.h"

#include <optional>
#include <system_error>
#include <utility>

#include "persistence/save_storage.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/device_services.h"
#include "platform/store/in_memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_backup.h"

namespace dotori {
namespace {

std::optional<SaveProblemReport>& Known() {
  static std::optional<SaveProblemReport> report;
  return report;
}

std::string Lines(const std::vector<std::filesystem::path>& paths) {
  std::string text;
  for (const auto& path : paths) text += path.string() + "\n";
  return text;
}

// The database file and the companions SQLite keeps beside it.
bool RemoveDatabaseFiles(const std::filesystem::path& file) {
  bool ok = true;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code error;
    // Removing a file that does not exist is no error, so a missing companion counts as success;
    // after a real failure the remaining names are still tried.
    std::filesystem::remove(file.string() + suffix, error);
    if (error) {
      engine::Log("save: could not set aside " + file.string() + suffix + ": " + error.message());
      ok = false;
    }
  }
  return ok;
}

}  // namespace

bool SaveProblem::Active() { return Known().has_value(); }

// The pointer aims into the stored report and is dead once StartOver or Clear resets it.
const SaveProblemReport* SaveProblem::Current() { return Known() ? &*Known() : nullptr; }

void SaveProblem::Report(SaveProblemReport report) {
  if (Active()) {
    engine::Log("save: also unreadable: " + report.what);
    return;
  }
  engine::Log("save: " + report.what);
  for (const auto& backup : report.backups) engine::Log("save: the old save was copied to " + backup.string());
  if (!report.backup_error.empty()) engine::Log("save: no copy of the old save could be made: " + report.backup_error);
  engine::Log("save: nothing will be saved in this run");
  Known() = std::move(report);
  // Raised after the report is stored, so that a listener calling Current() finds it.
  Found.Raise();
}

void SaveProblem::ReportUnreadable(std::string what, const std::filesystem::path& bad_file) {
  // Checked before any copying, so a second bad record adds no further backups.
  if (Active()) {
    engine::Log("save: also unreadable: " + what);
    return;
  }
  SaveProblemReport report;
  report.kind = SaveProblemKind::UnreadableRecord;
  report.what = std::move(what);
  const std::filesystem::path& database = SaveStorage::DatabaseFile();
  report.file = bad_file.empty() ? database : bad_file;
  // The database is copied even when an old file is the one that failed, because StartOver deletes
  // it. If one copy succeeds and the other fails, `backups` has one entry but `backup_error` is
  // set, so CanStartOver says no.
  for (const std::filesystem::path& file : {database, bad_file}) {
    if (file.empty()) continue;
    const engine::StoreBackupResult backup = engine::BackupDamagedStore(file);
    if (backup.ok) {
      report.backups.push_back(backup.backup_path);
    } else {
      report.backup_error += (report.backup_error.empty() ? "" : "; ") + backup.reason;
    }
  }
  Report(std::move(report));
}

std::string SaveProblem::Message() {
  const SaveProblemReport* report = Current();
  if (report == nullptr) return {};
  const std::string kept = report->file.empty() ? "" : report->file.string() + "\n";
  // Tested before CanStartOver, which is false for this kind too and would lead to the text about
  // a failed copy.
  if (report->kind == SaveProblemKind::UnavailableDatabase) {
    return "저장 데이터를 열 수 없습니다.\n"
           "게임이 이미 실행 중이거나 저장 폴더에 접근할 수 없습니다.\n" +
           kept + "게임을 종료해 주세요. 이번 플레이는 저장되지 않습니다.";
  }
  if (!CanStartOver()) {
    return "저장 데이터를 읽을 수 없습니다.\n"
           "기존 저장 데이터는 그대로 두었지만 사본은 만들지 못했습니다.\n" +
           kept + "게임을 종료해 주세요. 이번 플레이는 저장되지 않습니다.";
  }
  return "저장 데이터를 읽을 수 없습니다.\n"
         "기존 저장 데이터는 그대로 두고 아래 위치에 사본을 만들어 두었습니다.\n" +
         Lines(report->backups) + "게임을 종료하거나, 기존 저장 데이터를 보관한 채 새로 시작할 수 있습니다.";
}

std::filesystem::path SaveProblem::BackupPath() {
  const SaveProblemReport* report = Current();
  if (report == nullptr || report->backups.empty()) return {};
  return report->backups.front();
}

bool SaveProblem::CanStartOver() {
  const SaveProblemReport* report = Current();
  if (report == nullptr || report->kind == SaveProblemKind::UnavailableDatabase) return false;
  // Every file that failed must have its copy; a store in memory has nothing to copy.
  return report->backup_error.empty() && (report->file.empty() || !report->backups.empty());
}

bool SaveProblem::StartOver() {
  if (!CanStartOver()) return false;
  // Taken as values: both accessors return references into the storage state, which Close()
  // clears.
  const std::filesystem::path database = SaveStorage::DatabaseFile();
  const std::filesystem::path folder = SaveStorage::DataFolder();
  if (database.empty()) {
    SaveStorage::Install(std::make_unique<engine::InMemoryStore>(), folder);
  } else {
    SaveStorage::Close();
    if (!RemoveDatabaseFiles(database)) {
      // The report stays known, so the run still has its save problem, now with an empty store in
      // memory behind it.
      SaveStorage::Install(std::make_unique<engine::InMemoryStore>(), folder, database);
      return false;
    }
    engine::StoreOpenResult opened = engine::SqliteStore::Open(database, [](std::string_view line) { engine::Log(line); });
    if (opened.status != engine::StoreOpenStatus::kOpened) {
      engine::Log("save: a new settings database could not be made: " + opened.reason);
      SaveStorage::Install(std::make_unique<engine::InMemoryStore>(), folder, database);
      return false;
    }
    SaveStorage::Install(std::move(opened.store), folder, database);
  }
  engine::Log("save: starting over; the old save stays in " + BackupPath().string());
  // Comes after the log line, since BackupPath() reads the report, and before the reload is
  // requested, so the scene does not start with the old problem.
  Known().reset();
  if (engine::Scene* scene = engine::Scene::Current()) scene->RequestLoad(scene->name());
  return true;
}

void SaveProblem::Quit() { engine::DeviceServices::Current().Quit(); }

void SaveProblem::Clear() { Known().reset(); }

}  // namespace dotori
