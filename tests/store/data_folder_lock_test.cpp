// One game per data folder: the hold on it, and what a second instance is told.
#include "platform/store/data_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_folder.h"

namespace {

using engine::DataFolderLock;
using engine::DataFolderLockStatus;

TEST(DataFolderLockTest, ASecondHoldIsRefusedUntilTheFirstEnds) {
  store_test::TempFolder folder;
  engine::DataFolderLockResult first = DataFolderLock::Acquire(folder.path());
  ASSERT_EQ(first.status, DataFolderLockStatus::kHeld) << first.reason;

  // Both holds come from one process, so the refusal cannot rest on a lock kept per process, as
  // fcntl record locks are: those would let the second one through.
  engine::DataFolderLockResult second = DataFolderLock::Acquire(folder.path());
  EXPECT_EQ(second.status, DataFolderLockStatus::kHeldElsewhere);
  EXPECT_EQ(second.lock, nullptr);
  EXPECT_EQ(second.reason, "already running on " + folder.path().string());

  first.lock.reset();
  EXPECT_EQ(DataFolderLock::Acquire(folder.path()).status, DataFolderLockStatus::kHeld);
}

// Another process, as a second game would be; when it dies the folder is free at once.
TEST(DataFolderLockTest, AHoldOfAnotherProcessEndsWithIt) {
  store_test::TempFolder folder;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Taken after the fork, so the parent has no share in the hold and its own try below meets
    // another process.
    engine::DataFolderLockResult held = DataFolderLock::Acquire(folder.path());
    const char answer = held.status == DataFolderLockStatus::kHeld ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  // With the parent's copy of the write end closed, a child that dies before answering makes the
  // read return 0 instead of blocking.
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  ASSERT_EQ(answer, 'y');
  EXPECT_EQ(DataFolderLock::Acquire(folder.path()).status, DataFolderLockStatus::kHeldElsewhere);

  // SIGKILL runs no destructor, so the folder has to come free through the end of the process;
  // waitpid makes sure of that end before the next try.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(DataFolderLock::Acquire(folder.path()).status, DataFolderLockStatus::kHeld);
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileFails) {
  store_test::TempFolder folder;
  // The missing folder is not made on the way.
  engine::DataFolderLockResult held = DataFolderLock::Acquire(folder.path() / "absent");
  EXPECT_EQ(held.status, DataFolderLockStatus::kFailed);
  EXPECT_NE(held.reason.find("dotori.lock"), std::string::npos) << held.reason;
}

}  // namespace
