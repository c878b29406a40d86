// Kills a saving process at random moments and checks that the store it leaves always opens,
// passes its check and holds exactly one whole save, never older than the last one reported,
// and that the killed process's hold on the folder is gone at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/data_folder_lock.h"
#include "platform/store/sqlite_store.h"
#include "save_pattern.h"
#include "temp_folder.h"

namespace {

constexpr int kKills = 200;
constexpr std::int32_t kReady = -1;
constexpr int kReportTimeoutMs = 10000;

// One run of the saving process, its report pipe read from this side.
class Crasher {
 public:
  explicit Crasher(const std::filesystem::path& database) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    read_fd_ = fds[0];
    const std::string fd_text = std::to_string(fds[1]);
    const std::string path_text = database.string();
    std::vector<char*> argv = {const_cast<char*>(STORE_CRASHER_PATH),
                               const_cast<char*>(path_text.c_str()),
                               const_cast<char*>(fd_text.c_str()), nullptr};
    pid_ = fork();
    if (pid_ == 0) {
      fcntl(fds[1], F_SETFD, 0);  // the write end alone survives exec
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
  }
  Crasher(const Crasher&) = delete;
  Crasher& operator=(const Crasher&) = delete;
  ~Crasher() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (read_fd_ >= 0) close(read_fd_);
  }

  bool started() const { return pid_ > 0 && read_fd_ >= 0; }

  // The next number reported; nothing on timeout or early death.
  std::optional<std::int32_t> NextReport() {
    pollfd wanted{read_fd_, POLLIN, 0};
    std::int32_t number = 0;
    if (poll(&wanted, 1, kReportTimeoutMs) != 1 ||
        read(read_fd_, &number, sizeof number) != static_cast<ssize_t>(sizeof number)) {
      return std::nullopt;
    }
    if (number != kReady) last_reported_ = std::max(last_reported_, number);
    return number;
  }

  // Kills the process and collects every number it reported; answers the wait status.
  int KillAndCollect() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    std::int32_t number = 0;
    while (read(read_fd_, &number, sizeof number) == static_cast<ssize_t>(sizeof number)) {
      if (number != kReady) last_reported_ = std::max(last_reported_, number);
    }
    return status;
  }

  // 0 when no save was reported.
  std::int32_t last_reported() const { return last_reported_; }

 private:
  pid_t pid_ = -1;
  int read_fd_ = -1;
  bool reaped_ = false;
  std::int32_t last_reported_ = 0;
};

TEST(StoreCrashTest, EveryKillLeavesOneWholeSaveNoOlderThanTheLastReported) {
  store_test::TempFolder folder;
  const std::filesystem::path database = folder.path() / "settings.db";
  std::mt19937 random(20240611);
  std::int32_t verified = 0;
  int commits_before_report = 0;
  int runs_that_saved = 0;

  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Crasher crasher(database);
    ASSERT_TRUE(crasher.started());
    // Every other run the kill may land while the store is being opened or created. The rest
    // it lands among the saves: after the first one, within about three more, however long a
    // save takes on this machine.
    int window_us = 15000;
    if (run % 2 == 1) {
      ASSERT_EQ(crasher.NextReport(), kReady);
      ASSERT_EQ(engine::DataFolderLock::Acquire(folder.path()).status,
                engine::DataFolderLockStatus::kHeldElsewhere);
      const auto opened_at = std::chrono::steady_clock::now();
      ASSERT_TRUE(crasher.NextReport().has_value()) << "the first save did not come";
      const auto save_time = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - opened_at);
      window_us = std::max(1000, 3 * static_cast<int>(save_time.count()));
    }
    std::uniform_int_distribution<int> delay_us(0, window_us);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    const int status = crasher.KillAndCollect();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving process ended by itself with status " << status;

    // The kernel let go of the killed process's hold: no stale lock, no waiting.
    const engine::DataFolderLockResult held = engine::DataFolderLock::Acquire(folder.path());
    ASSERT_EQ(held.status, engine::DataFolderLockStatus::kHeld) << held.reason;
    const std::int32_t floor = std::max(verified, crasher.last_reported());
    engine::StoreOpenResult opened = engine::SqliteStore::Open(database);
    ASSERT_EQ(opened.status, engine::StoreOpenStatus::kOpened) << opened.reason;
    const store_test::SaveCheck check = store_test::ReadSave(*opened.store);
    ASSERT_TRUE(check.whole) << check.problem;
    ASSERT_GE(check.sequence, floor) << "a reported save was lost";
    ASSERT_LE(check.sequence, floor + 1) << "a save appeared that was never made";
    // A kill during the commit's flush still finds the commit in the file: it reached the
    // operating system, which outlives the process.
    if (check.sequence == floor + 1) ++commits_before_report;
    if (check.sequence > verified) ++runs_that_saved;
    verified = check.sequence;
  }
  RecordProperty("saves", verified);
  RecordProperty("runs_that_saved", runs_that_saved);
  RecordProperty("kills_after_the_commit_reached_the_file", commits_before_report);
}

}  // namespace
