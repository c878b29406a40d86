#include <gtest/gtest.h>

#include <string>

#include "hunt_script.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/label.h"
#include "scenario_fixture.h"
#include "shell/save_failure_notice.h"

namespace dotori::scenario {
namespace {

constexpr const char* kMainDialog = "Canvas/Dialogs/MainDialogPopup";
// Well past the store's wait for another program's lock; a full disk fails at once.
constexpr double kSecondsForACommit = 3.0;

// Saves that fail during play, on the real database, by capping the file at its size as a full
// disk would.
class SaveFailureNoticeTest : public ScenarioTest {
 protected:
  void SetUp() override {
    Load();
    ASSERT_EQ(Play(kFirstLaunchScript), 0);
    ASSERT_FALSE(Shown(kMainDialog));
    store_ = dynamic_cast<engine::SqliteStore*>(&SaveStorage::Store());
    ASSERT_NE(store_, nullptr);
  }
  void TearDown() override {
    if (store_ != nullptr) store_->LimitPagesForTesting(kNoLimit);
  }

  void FillTheDisk() { store_->LimitPagesForTesting(1); }
  void FreeTheDisk() { store_->LimitPagesForTesting(kNoLimit); }
  // A save of the game that needs more room than the one before: a new text of 256 KB.
  void SaveBigger() {
    ++saves_;
    SaveStorage::Store().SetString("padding", std::string(static_cast<std::size_t>(256 * 1024 + saves_), 'x'));
    GameManager::instance->SaveAllData();
  }
  // Frames until the store has tried every commit handed over, and one more for the notice.
  void LetTheCommitsEnd() {
    SaveStorage::WaitForSaves();
    RunFor(2.0 / 60.0);
  }
  std::string DialogText() {
    return Find(std::string(kMainDialog) + "/Message")->GetComponentInChildren<engine::Label>(true)->text();
  }
  void CloseTheDialog() {
    ASSERT_EQ(Play(std::string("click ") + kMainDialog + "/OkButton\nwait 0.2\n"), 0);
    ASSERT_FALSE(Shown(kMainDialog));
  }

  static constexpr std::int64_t kNoLimit = std::int64_t{1} << 30;
  engine::SqliteStore* store_ = nullptr;
  int saves_ = 0;
};

TEST_F(SaveFailureNoticeTest, AFailedSaveIsToldOnceUntilASaveIsStoredAgain) {
  FillTheDisk();
  SaveBigger();
  LetTheCommitsEnd();
  ASSERT_TRUE(Shown(kMainDialog)) << "the player is told of the failed save";
  EXPECT_EQ(DialogText(), SaveFailureNotice::kMessage);
  CloseTheDialog();

  // Failing again before anything is stored: the player already knows.
  SaveBigger();
  LetTheCommitsEnd();
  RunFor(kSecondsForACommit);
  EXPECT_FALSE(Shown(kMainDialog));

  // Room again: the next save stores everything, and the game goes on without a word.
  FreeTheDisk();
  SaveBigger();
  LetTheCommitsEnd();
  EXPECT_FALSE(Shown(kMainDialog));
  EXPECT_FALSE(SaveStorage::Store().Behind());

  // A new failure after that success is told again.
  FillTheDisk();
  SaveBigger();
  LetTheCommitsEnd();
  EXPECT_TRUE(Shown(kMainDialog));
  EXPECT_EQ(DialogText(), SaveFailureNotice::kMessage);
}

TEST_F(SaveFailureNoticeTest, TheNoticeOutlivesASceneReloadWhileSavesStillFail) {
  FillTheDisk();
  SaveBigger();
  LetTheCommitsEnd();
  ASSERT_TRUE(Shown(kMainDialog));
  Load();
  RunFor(kSecondsForACommit);
  EXPECT_FALSE(Shown(kMainDialog)) << "told once per run, not once per scene: " << DialogText();
}

TEST_F(SaveFailureNoticeTest, SavesThatAreStoredTellNothing) {
  SaveBigger();
  SaveBigger();
  LetTheCommitsEnd();
  RunFor(kSecondsForACommit);
  EXPECT_FALSE(Shown(kMainDialog));
  EXPECT_FALSE(SaveFailureNotice::player_told);
}

}  // namespace
}  // namespace dotori::scenario
