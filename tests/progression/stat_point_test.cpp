/*
 * Checks how stat points are spent, given back and shown. One fixture presses the stat buttons and
 * counts the InvestStat event, another builds the status window and reads its labels, and the
 * remaining tests call StatusTexts directly on hand-made records. Spending a point raises the
 * event and recomputes the totals, while the free reset does neither, so a total can stay out of
 * step with the invested points for a while. The event is static and outlives a test, so the
 * subscriptions made here have to be removed again.
 */
#include <array>
#include <string>

#include "platform/ui/label.h"
#include "progression/invest_stat_point.h"
#include "progression/status_manager.h"
#include "progression/status_texts.h"
#include "progression_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::progression_test {
namespace {

class InvestStatPointTest : public ProgressionTest {
 protected:
  InvestStatPointTest() {
    invest = &scene.CreateObject("StatButtons").AddComponent<InvestStatPoint>();
    id_ = InvestStatPoint::InvestStat.Subscribe([this] { ++events; });
  }
  // The handler captures this fixture. Left subscribed, it would be called on a destroyed object
  // when a later test raises the event.
  ~InvestStatPointTest() override { InvestStatPoint::InvestStat.Unsubscribe(id_); }

  InvestStatPoint* invest = nullptr;
  int events = 0;

 private:
  engine::SubscriptionId id_ = 0;
};

TEST_F(InvestStatPointTest, TheLastPointBeforeTheCapIsSpentAndThenNothingIsLeftToSpend) {
  // One below the cap of 1000 with a single point left, so the first click uses up both.
  Player().my_str = 999;
  Player().remain_sp = 1;
  invest->ClickStatUp(1);
  EXPECT_EQ(Player().my_str, 1000);
  EXPECT_EQ(Player().remain_sp, 0);
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(Saved());
  // An empty store replaces the one the first click wrote to, so Saved() below answers for the
  // second click alone.
  SaveStorage::Install(std::make_unique<engine::InMemoryStore>());
  invest->ClickStatUp(1);
  EXPECT_EQ(Player().my_str, 1000);
  EXPECT_EQ(Player().remain_sp, 0);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(Saved());
  // The click sounds even when there is nothing to spend, so both presses count.
  EXPECT_EQ(PlayCount(clips::kClick), 2);
}

// The two refusals differ: with no points left a click stops before the save and the event, but at
// the cap with points in hand both still happen.
TEST_F(InvestStatPointTest, AStatAtTheCapTakesNoPointButStillSavesAndRecomputes) {
  Player().my_str = 1000;
  Player().remain_sp = 5;
  invest->ClickStatUp(1);
  EXPECT_EQ(Player().my_str, 1000);
  EXPECT_EQ(Player().remain_sp, 5);
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(Saved());
}

TEST_F(InvestStatPointTest, EachButtonRaisesItsOwnStatAndTheRecomputationFollows) {
  Player().remain_sp = 3;
  invest->ClickStatUp(1);
  invest->ClickStatUp(2);
  invest->ClickStatUp(3);
  // Three separate stats are checked, so a button that raised the wrong one would show as a 2 and
  // a 0.
  EXPECT_EQ(Player().my_str, 1);
  EXPECT_EQ(Player().my_dex, 1);
  EXPECT_EQ(Player().my_luk, 1);
  EXPECT_EQ(Player().remain_sp, 0);
  // The recomputation overwrites the totals from the invested points.
  EXPECT_EQ(Player().sum_str, 1);
  EXPECT_EQ(Player().sum_dex, 1);
  EXPECT_EQ(Player().sum_luk, 1);
  EXPECT_EQ(events, 3);
}

// The buttons are numbered 1 to 3; 0 and 4 are the neighbours on either side.
TEST_F(InvestStatPointTest, AnUnknownButtonSpendsNothing) {
  Player().remain_sp = 2;
  invest->ClickStatUp(4);
  invest->ClickStatUp(0);
  EXPECT_EQ(Player().remain_sp, 2);
  EXPECT_EQ(Player().my_str + Player().my_dex + Player().my_luk, 0);
}

class StatusWindowTest : public ProgressionTest {
 protected:
  StatusWindowTest() {
    window = &scene.CreateObject("StatusWindow");
    // Hidden first, so that the labels and the dialog are in place before the window becomes
    // active.
    window->SetActive(false);
    status = &window->AddComponent<StatusManager>();
    status->remain_sp_text = NewLabel("RemainSp");
    for (std::size_t i = 0; i < kStatusTextCount; ++i) status->status_text[i] = NewLabel("Status" + std::to_string(i));
    dialog = &scene.CreateObject("SpInitDialog", window);
    dialog->SetActive(false);
    status->sp_init_dialog = dialog->Ref();
    status->sp_init_msg = NewLabel("SpInitMsg");
    status->sp_init_button_text = NewLabel("SpInitButton");
  }

  std::string Field(std::size_t i) const { return status->status_text[i].Get()->text(); }

  GameObject* window = nullptr;
  StatusManager* status = nullptr;
  GameObject* dialog = nullptr;

 private:
  engine::ComponentRef<engine::Label> NewLabel(const std::string& name) {
    auto& label = scene.CreateObject(name, window).AddComponent<engine::Label>();
    return label.RefAs(&label);
  }
};

TEST_F(StatusWindowTest, TheTextsFollowTheRecordsEveryFrameWhileShown) {
  window->SetActive(true);
  Frame();
  EXPECT_TRUE(status->is_active);
  EXPECT_EQ(status->sp_init_button_text.Get()->text(), "SP초기화");
  Player().remain_sp = 7;
  // Counted in minutes: 125 / 60 gives 2 hours and leaves 5 minutes.
  data->record_data.play_time = 125;
  Frame();
  EXPECT_EQ(status->remain_sp_text.Get()->text(), "SP : 7");
  EXPECT_EQ(Field(10), "2시간 5분");
  window->SetActive(false);
  EXPECT_FALSE(status->is_active);
  // Would read as 100 hours if it were written; the old text staying shows that a hidden window
  // leaves its labels alone.
  data->record_data.play_time = 6000;
  Frame();
  EXPECT_EQ(Field(10), "2시간 5분");
}

TEST_F(StatusWindowTest, TheFreeResetGivesEveryInvestedPointBackAndRaisesNoEvent) {
  int events = 0;
  const engine::SubscriptionId id = InvestStatPoint::InvestStat.Subscribe([&events] { ++events; });
  PlayerData& p = Player();
  p.my_str = 10;
  p.my_dex = 5;
  p.my_luk = 0;
  p.remain_sp = 2;
  // Set by hand to differ from my_str, so that a recomputation during the reset would be noticed.
  p.sum_str = 14;
  window->SetActive(true);
  // The button puts the question and DialogOk carries out the reset, so the two calls must come in
  // this order.
  status->SpInitButton();
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_EQ(status->sp_init_msg.Get()->text(), "무료로 SP를 초기화 하시겠습니까?");
  status->DialogOk();
  // The 2 unspent points plus the invested 10 + 5 + 0.
  EXPECT_EQ(p.remain_sp, 17);
  EXPECT_EQ(p.my_str, 0);
  EXPECT_EQ(p.my_dex, 0);
  EXPECT_EQ(p.my_luk, 0);
  EXPECT_EQ(p.sum_str, 14);  // until the next recomputation
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_TRUE(Saved());
  EXPECT_EQ(events, 0);
  // The frame rewrites the field from the total and the invested points, which now disagree: 14
  // and 0.
  Frame();
  EXPECT_EQ(Field(5), "14 (0)");
  InvestStatPoint::InvestStat.Unsubscribe(id);
}

// One input set and the one field it is checked on; field is an index into the array StatusTexts
// returns, and name becomes the test's suffix.
struct TextCase {
  const char* name;
  std::size_t field;
  std::int32_t sum_luk;
  std::int32_t my_luk;
  std::int32_t play_time;
  float drop_rate;
  const char* text;
};

class StatusTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(StatusTextTest, ReadsAsTheWindowShowsIt) {
  const TextCase& c = GetParam();
  PlayerData p;
  p.sum_luk = c.sum_luk;
  p.my_luk = c.my_luk;
  RecordData r;
  r.play_time = c.play_time;
  EXPECT_EQ(StatusTexts(p, r, c.drop_rate, 0)[c.field], c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusTextTest,
                         ::testing::Values(TextCase{"PlayTime125", 10, 0, 0, 125, 1.0f, "2시간 5분"},
                                           TextCase{"PlayTime0", 10, 0, 0, 0, 1.0f, "0시간 0분"},
                                           TextCase{"PlayTime6000", 10, 0, 0, 6000, 1.0f, "100시간 0분"},
                                           TextCase{"EnchantBonusNone", 14, 0, 0, 0, 1.0f, "+0 %"},
                                           TextCase{"EnchantBonus50", 14, 999, 50, 0, 1.0f, "+3 %"},
                                           TextCase{"EnchantBonus10", 14, 0, 10, 0, 1.0f, "+0.59999996 %"},
                                           TextCase{"EnchantBonusCapped", 14, 0, 1000, 0, 1.0f, "+30 %"},
                                           TextCase{"EvasionCapped", 22, 1200, 0, 0, 1.0f, "50.0 %"},
                                           TextCase{"Evasion10", 22, 10, 0, 0, 1.0f, "0.5 %"},
                                           TextCase{"EvasionHalfRoundsUp", 22, 5, 0, 0, 1.0f, "0.3 %"},
                                           TextCase{"Evasion0", 22, 0, 0, 0, 1.0f, "0.0 %"},
                                           TextCase{"DropBonus", 9, 10, 0, 0, 1.0f, "+2.5 %"},
                                           TextCase{"DropBonusWithThePotion", 9, 10, 0, 0, 3.0f, "+202.5 %"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(StatusTextsTest, EveryFieldInOrder) {
  PlayerData p;
  p.exp = 1234567;
  p.offence_power = 321;
  p.defense_power = 45;
  p.boss_damage = 12;
  p.player_speed = 130;
  p.sum_str = 20;
  p.my_str = 3;
  p.sum_dex = 21;
  p.my_dex = 4;
  p.sum_luk = 22;
  p.my_luk = 5;
  p.gold_percent = 9;
  // Filled by position, so the order of RecordData's members matters here. The eleven values all
  // differ, so two swapped record fields would change the expected texts.
  RecordData r{61, 100, 2, 3, 40, 11, 12, 13, 14, 15, 16};
  const std::array<std::string, kStatusTextCount> expected = {
      "1,234,567", "321",    "45",        "+12 %", "130 %", "20 (3)", "21 (4)",        "22 (5)",
      "+9 %",      "+5.5 %", "1시간 1분", "100",   "2",     "3",      "+0.29999998 %", "40",
      "11",        "12",     "13",        "14",    "15",    "16 개",  "1.1 %",         "7 R"};
  EXPECT_EQ(StatusTexts(p, r, 1.0f, 7), expected);
  // Zero must still print one digit and not an empty text.
  p.exp = 0;
  EXPECT_EQ(StatusTexts(p, r, 1.0f, 7)[0], "0");
}

}  // namespace
}  // namespace dotori::progression_test
