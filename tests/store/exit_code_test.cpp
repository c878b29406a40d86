// The real game binary run headless: its exit code says whether the run's progress was stored,
// whatever kept it from the disk, and a second instance leaves the save alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/data_folder_lock.h"
#include "platform/store/sqlite_store.h"
#include "save_pattern.h"
#include "sqlite_test_support.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int code = -1;
  std::string errors;
};

// A first launch's tutorial stops the game until it is put away: every run puts it away at once.
struct CloseTutorialFile {
  CloseTutorialFile() { std::ofstream(path) << "wait 0.2\nclick Canvas/Popups/TutorialPopup/CloseButton\n"; }
  ~CloseTutorialFile() {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
  CloseTutorialFile(const CloseTutorialFile&) = delete;
  CloseTutorialFile& operator=(const CloseTutorialFile&) = delete;
  const std::string path =
      (fs::temp_directory_path() / ("dotori-close-tutorial-" + std::to_string(::getpid()) + ".script")).string();
};

const std::string& CloseTutorialScript() {
  static const CloseTutorialFile file;
  return file.path;
}

// Runs the game headless for `seconds` of game time on `folder`.
RunResult RunGame(const fs::path& folder, const std::string& seconds) {
  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) return {};
  const std::string dir = folder.string();
  const std::string& script = CloseTutorialScript();
  std::vector<const char*> argv = {DOTORI_PATH, "--headless", "--seconds", seconds.c_str(), "--script", script.c_str(),
                                   "--data-dir", dir.c_str(), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    dup2(err[1], 2);
    execv(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(err[1]);
  RunResult result;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(err[0], buffer, sizeof buffer)) > 0) result.errors.append(buffer, static_cast<std::size_t>(got));
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// A save from an earlier run, closed.
void EarlierRun(const fs::path& folder) {
  const RunResult first = RunGame(folder, "12");
  ASSERT_EQ(first.code, 0) << first.errors;
}

struct ExitCase {
  const char* name;
  // Prepares the folder; may answer something to keep alive during the run.
  std::function<std::shared_ptr<void>(const fs::path&)> prepare;
  int code;
  const char* says;  // a part of what the run writes to standard error
};

void PrintTo(const ExitCase& exit_case, std::ostream* out) { *out << exit_case.name; }

const ExitCase kExitCases[] = {
    {"progress_stored", [](const fs::path&) { return nullptr; }, 0, ""},
    {"another_instance_holds_the_folder",
     [](const fs::path& folder) -> std::shared_ptr<void> {
       EarlierRun(folder);
       return std::shared_ptr<engine::DataFolderLock>(std::move(engine::DataFolderLock::Acquire(folder).lock));
     },
     5, "already running on "},
    {"database_write_locked_by_another_program",
     [](const fs::path& folder) -> std::shared_ptr<void> {
       EarlierRun(folder);
       auto other = std::make_shared<store_test::RawDatabase>(folder / "settings.db");
       other->Exec("BEGIN EXCLUSIVE");
       return other;
     },
     4, "database is locked"},
    {"damaged_database",
     [](const fs::path& folder) -> std::shared_ptr<void> {
       store_test::WriteBytes(folder / "settings.db", std::string(8192, 'x'));
       return nullptr;
     },
     4, "not a database"},
    {"settings_file_is_a_device",
     [](const fs::path& folder) -> std::shared_ptr<void> {
       fs::create_symlink("/dev/null", folder / "settings.db");
       return nullptr;
     },
     4, "is not a regular file"},
};

class ExitCodeTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodeTest, SaysWhetherTheRunsProgressWasStored) {
  const ExitCase& exit_case = GetParam();
  store_test::TempFolder folder;
  std::shared_ptr<void> held = exit_case.prepare(folder.path());
  const fs::path database = folder.path() / "settings.db";
  const bool had_save = fs::is_regular_file(database);
  const std::string before = had_save ? store_test::ReadBytes(database) : "";

  const RunResult run = RunGame(folder.path(), "30");
  EXPECT_EQ(run.code, exit_case.code) << run.errors;
  EXPECT_NE(run.errors.find(exit_case.says), std::string::npos) << run.errors;
  held.reset();

  if (exit_case.code == 0) return;
  // Whatever went wrong, the earlier save is still whole in the file.
  if (had_save && std::string(exit_case.name) != "damaged_database") {
    engine::StoreOpenResult look = engine::SqliteStore::OpenReadOnly(database);
    ASSERT_EQ(look.status, engine::StoreOpenStatus::kOpened) << look.reason;
    EXPECT_EQ(look.store->GetInt("first_login", 0), 1);
    EXPECT_TRUE(look.store->HasKey("player_data"));
  }
  if (exit_case.code == 5) {
    EXPECT_EQ(store_test::ReadBytes(database), before) << "the second instance touched the save";
    EXPECT_FALSE(fs::exists(folder.path() / "settings.db-wal"));
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ExitCodeTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
