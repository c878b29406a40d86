/*
 * Checks how a damaged or unreachable save is put to the player: which dialog appears, when, and
 * with which buttons. The problem report is static state outside the scene, so a test can file it
 * before loading, to be found at the start, or while the scene runs, to be shown at once. Quitting
 * and starting over are called on the dialog's component or checked through the fixture's services
 * and load count. The last test covers the milder case, where a single record is missing and the
 * ordinary one-line dialog tells of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "../scene/main_scene_fixture.h"
#include "persistence/record_keys.h"
#include "persistence/record_loss.h"
#include "persistence/save_outcome.h"
#include "persistence/save_problem.h"
#include "persistence/serialization.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "shell/save_problem_dialog.h"

namespace dotori::testing {
namespace {

class SaveProblemDialogTest : public MainSceneTest {
 protected:
  std::string Dialog() { return std::string(paths::kDialogs) + "/" + paths::kSaveProblemDialog; }
  std::string Message() {
    return Object(Dialog() + "/Panel/" + paths::kMessage).GetComponent<engine::Label>()->text();
  }

  // The kind of problem decides which buttons appear: this one offers both quitting and starting
  // over, while an unavailable database offers only quitting.
  static SaveProblemReport Unreadable() {
    SaveProblemReport report;
    report.kind = SaveProblemKind::UnreadableRecord;
    report.what = "player_data cannot be read";
    return report;
  }
};

TEST_F(SaveProblemDialogTest, HiddenWhileTheSaveIsFine) {
  Load();
  Frames(2);
  EXPECT_FALSE(Shown(Dialog()));
}

TEST_F(SaveProblemDialogTest, AProblemFoundDuringTheRunIsShownAtOnceWithItsMessage) {
  Load();
  Frames(2);
  SaveProblem::Report(Unreadable());
  // No frame runs after the report, so the dialog has to open within the reporting call itself.
  EXPECT_TRUE(Shown(Dialog()));
  EXPECT_EQ(Message(), SaveProblem::Message());
  EXPECT_FALSE(Message().empty());
  EXPECT_TRUE(Shown(Dialog() + "/Panel/QuitButton"));
  EXPECT_TRUE(Shown(Dialog() + "/Panel/StartOverButton"));
}

TEST_F(SaveProblemDialogTest, AProblemKnownBeforeTheSceneIsShownWhenItStarts) {
  // Filed before the scene is loaded, so the dialog cannot rely on being notified and has to look
  // for a standing problem when it starts.
  SaveProblem::Report(Unreadable());
  Load();
  Frame();
  EXPECT_TRUE(Shown(Dialog()));
  // Drawn over every other window.
  engine::GameObject& layer = Object(paths::kDialogs);
  // Later children are drawn over earlier ones, so being the last child is what puts the dialog on
  // top.
  EXPECT_EQ(layer.Child(layer.ChildCount() - 1).name(), paths::kSaveProblemDialog);
}

TEST_F(SaveProblemDialogTest, WithoutABackupOnlyQuittingIsOffered) {
  SaveProblemReport report;
  report.kind = SaveProblemKind::UnavailableDatabase;
  report.what = "locked";
  SaveProblem::Report(report);
  Load();
  Frame();
  EXPECT_TRUE(Shown(Dialog()));
  EXPECT_FALSE(Shown(Dialog() + "/Panel/StartOverButton"));
  EXPECT_TRUE(Shown(Dialog() + "/Panel/QuitButton"));
}

TEST_F(SaveProblemDialogTest, QuitAsksTheDeviceToEnd) {
  SaveProblem::Report(Unreadable());
  Load();
  Frame();
  // The component sits on the layer that holds the dialogs, not on the dialog object it shows and
  // hides.
  auto* dialog = Object(paths::kDialogs).GetComponent<SaveProblemDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->QuitButton();
  EXPECT_TRUE(services().QuitRequested());
}

TEST_F(SaveProblemDialogTest, StartingOverReloadsTheSceneWithoutTheProblem) {
  SaveProblem::Report(Unreadable());
  Load();
  Frame();
  // Kept as a baseline, so the check is for exactly one further load, whatever the fixture has
  // loaded before.
  const int loads = scene().LoadCount();
  Object(paths::kDialogs).GetComponent<SaveProblemDialog>()->StartOverButton();
  Frame();
  EXPECT_EQ(scene().LoadCount(), loads + 1);
  EXPECT_FALSE(SaveProblem::Active());
  Frame();
  EXPECT_FALSE(Shown(Dialog()));
}

// A returning player's record missing from the store: the game goes on, and the one-line dialog
// says where the save as it was is kept.
TEST_F(SaveProblemDialogTest, ALostRecordIsToldInTheOneLineDialog) {
  // Both are static and would carry over from or into other tests, so they are cleared at the
  // start and again at the end.
  RecordLoss::Clear();
  SaveOutcome::Clear();
  store().SetInt("first_login", 1);
  // Three of the records are written and the player's is left out, which makes it the one that is
  // missing.
  store().SetString(kInventoryDataKey, *Serialization::ToString(InventoryData{}));
  store().SetString(kRecordDataKey, *Serialization::ToString(RecordData{}));
  store().SetString(kSkillDataKey, *Serialization::ToString(SkillMap{}));
  Load();
  Frame();
  const std::string main_dialog = std::string(paths::kDialogs) + "/" + paths::kMainDialogPopup;
  EXPECT_TRUE(Shown(main_dialog));
  EXPECT_FALSE(Shown(Dialog()));
  EXPECT_EQ(Object(main_dialog + "/" + paths::kMessage).GetComponent<engine::Label>()->text(), RecordLoss::Message());
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the message begins with this text.
  EXPECT_EQ(RecordLoss::Message().rfind("저장 데이터 일부를 찾을 수 없어", 0), 0u);
  EXPECT_TRUE(SaveOutcome::LossNoted());
  RecordLoss::Clear();
  SaveOutcome::Clear();
}

}  // namespace
}  // namespace dotori::testing
