/*
 * Exercises potions and timed buffs from the inventory stack through to HP, the drop and
 * experience rates and the saved settings. PotionTest adds its buttons to the shared progression
 * scene; its tests set up player, stack and slot, then click, press or let frames run. BuffRun
 * builds a smaller scene of its own, so two of them in turn over one store act as leaving the game
 * and coming back. A buff's time counts up from 0 and ends at 480 seconds, which the long waits
 * are chosen around.
 */
#include <memory>
#include <string>
#include <vector>

#include "field/buff_item.h"
#include "field/use_potion.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "progression/progression_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::progression_test {
namespace {

using engine::Input;
using engine::Key;

// The potion slot and both buff buttons over the registry, the settings and the audio.
class PotionTest : public ProgressionTest {
 protected:
  PotionTest() {
    engine::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    potion = &scene.CreateObject("PotionSlot").AddComponent<UsePotion>();
    // Both buttons are built alike except for the object's name, so the name decides which buff a
    // BuffItem gives. Drop goes with item 4 and the 01 settings, experience with item 5 and the 02
    // settings.
    drop_buff = &NewBuff(BuffItem::kDropButtonName);
    exp_buff = &NewBuff(BuffItem::kExpButtonName);
  }

  BuffItem& NewBuff(const char* name) {
    GameObject& button = scene.CreateObject(name);
    BuffItem& buff = button.AddComponent<BuffItem>();
    auto& gage = scene.CreateObject("Gage", &button).AddComponent<engine::Image>();
    gage.SetFillAmount(0.0f);
    buff.gage_img = gage.RefAs(&gage);
    return buff;
  }
  // Replaces the whole stack with a changed copy, so the registry's own entry keeps its count. A
  // count of 0 still leaves an entry, which the buff buttons treat differently from having none.
  void Hold(int code, int count) {
    ItemData item = data->item_dict.at(code).DeepCopy();
    item.count = count;
    data->inventory_data.item_dict.Set(code, std::move(item));
  }
  int Count(int code) const { return data->inventory_data.item_dict.at(code).count; }
  float Fill(const BuffItem& buff) const { return buff.gage_img.Get()->fill_amount(); }
  // The key goes down before the scene frame, so that frame sees a new press. The second
  // BeginFrame ends the press edge, and the next Frame() starts with D already up.
  void PressD() {
    Input::BeginFrame();
    Input::SetKey(Key::D, true);
    Frame();
    Input::BeginFrame();
    Input::SetKey(Key::D, false);
  }

  std::vector<std::string> log;
  UsePotion* potion = nullptr;
  BuffItem* drop_buff = nullptr;
  BuffItem* exp_buff = nullptr;
};

struct DrinkCase {
  const char* name;
  int code;
  std::int32_t total_hp;
  std::int32_t current_hp;
  int count;
  bool alive;
  std::int32_t hp_after;
  int count_after;
};

class DrinkTest : public PotionTest, public ::testing::WithParamInterface<DrinkCase> {};

TEST_P(DrinkTest, HealsItsShareOfTotalHpUpToTheTotal) {
  const DrinkCase& c = GetParam();
  Player().total_hp = c.total_hp;
  Player().current_hp = c.current_hp;
  game->player_life = c.alive;
  for (const int code : {1, 2, 3}) Hold(code, c.count);
  prefs->equip_potion_code = c.code;
  potion->Use();
  EXPECT_EQ(Player().current_hp, c.hp_after);
  // Code 0 is the empty slot. Hold made no stack for it, so there is no count to look up.
  if (c.code != 0) {
    EXPECT_EQ(Count(c.code), c.count_after);
  }
}

// Red heals 20 %, orange 50 % and blue 80 % of total HP, with the fraction dropped. Orange on 999
// gives 499.5, so 499. Blue at 900 of 1000 would reach 1700 and stops at 1000. Blue on 999999999
// gives 799999999, which a float cannot hold exactly, and the 1 HP already there makes it
// 800000000.
INSTANTIATE_TEST_SUITE_P(Cases, DrinkTest,
                         ::testing::Values(DrinkCase{"BlueCappedAtTotal", 3, 1000, 900, 2, true, 1000, 1},
                                           DrinkCase{"Red", 1, 1000, 100, 2, true, 300, 1},
                                           DrinkCase{"OrangeDropsTheFraction", 2, 999, 0, 1, true, 499, 0},
                                           DrinkCase{"BlueOnTheLargestHp", 3, 999999999, 1, 1, true, 800000000, 0},
                                           DrinkCase{"NoneLeft", 1, 1000, 100, 0, true, 100, 0},
                                           DrinkCase{"EmptySlot", 0, 1000, 100, 3, true, 100, 3},
                                           DrinkCase{"Dead", 1, 1000, 0, 3, false, 0, 3}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PotionTest, KeyDDrinksWithTheClickSoundAndTheEmptiedStackStaysAtZero) {
  Player().total_hp = 1000;
  Player().current_hp = 100;
  Hold(1, 1);
  prefs->equip_potion_code = 1;
  PressD();
  EXPECT_EQ(Player().current_hp, 300);
  EXPECT_EQ(PlayCount(clips::kClick), 1);
  ASSERT_TRUE(data->inventory_data.item_dict.ContainsKey(1));
  EXPECT_EQ(Count(1), 0);
  // Held, not pressed again: nothing more.
  Frame();
  EXPECT_EQ(PlayCount(clips::kClick), 1);
  potion->ClickPotion();
  EXPECT_EQ(PlayCount(clips::kClick), 2);
  EXPECT_EQ(Player().current_hp, 300);
}

// Each red potion adds 200 here: 100, 300, 500. Exactly half is enough, so the third frame drinks
// nothing and 5 potions become 3.
TEST_F(PotionTest, AutoPlayDrinksOnePotionAFrameUntilHpIsAtLeastHalf) {
  Player().total_hp = 1000;
  Player().current_hp = 100;
  Hold(1, 5);
  prefs->equip_potion_code = 1;
  game->auto_play = true;
  Frame();
  EXPECT_EQ(Player().current_hp, 300);
  Frame();
  EXPECT_EQ(Player().current_hp, 500);
  Frame();
  EXPECT_EQ(Player().current_hp, 500);
  EXPECT_EQ(Count(1), 3);
  // At 40 % one potion is enough.
  Player().current_hp = 400;
  Frame();
  Frame();
  EXPECT_EQ(Player().current_hp, 600);
  EXPECT_EQ(Count(1), 2);
  // Without auto-play nothing is drunk by itself.
  game->auto_play = false;
  Player().current_hp = 10;
  Frame();
  EXPECT_EQ(Player().current_hp, 10);
}

TEST_F(PotionTest, BothBuffsRunAtOnce) {
  Hold(4, 2);
  Hold(5, 1);
  exp_buff->BuffClick();
  drop_buff->BuffClick();
  EXPECT_EQ(prefs->exp_rate, 3.0f);
  EXPECT_EQ(prefs->drop_rate, 3.0f);
  EXPECT_EQ(prefs->buff_use01, 1);
  EXPECT_EQ(prefs->buff_use02, 1);
  EXPECT_EQ(Count(4), 1);
  EXPECT_EQ(Count(5), 0);
  EXPECT_EQ(PlayCount(clips::kBuff), 2);
  Seconds(240.0f);
  EXPECT_NEAR(prefs->buff_time01, 240.0f, 0.05f);
  EXPECT_NEAR(prefs->buff_time02, 240.0f, 0.05f);
  EXPECT_NEAR(Fill(*drop_buff), 0.5f, 0.001f);
}

// Three refusals are told apart. No entry logs that the item is missing, a running buff logs that
// it is in use, and both play the click; an entry with count 0 does neither. The one real start
// plays the buff sound and takes one item.
TEST_F(PotionTest, ABuffButtonWithoutTheItemOrWhileRunningOnlyClicksAndLogs) {
  drop_buff->BuffClick();
  EXPECT_EQ(log, (std::vector<std::string>{"가지고있지 않아"}));
  Hold(4, 2);
  drop_buff->BuffClick();
  drop_buff->BuffClick();
  EXPECT_EQ(log, (std::vector<std::string>{"가지고있지 않아", "이미 사용중이야"}));
  EXPECT_EQ(PlayCount(clips::kClick), 2);
  EXPECT_EQ(PlayCount(clips::kBuff), 1);
  EXPECT_EQ(Count(4), 1);
  // An emptied stack starts nothing and says nothing.
  Hold(5, 0);
  exp_buff->BuffClick();
  EXPECT_FALSE(exp_buff->is_use);
  EXPECT_EQ(prefs->exp_rate, 1.0f);
  EXPECT_EQ(PlayCount(clips::kClick), 2);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PotionTest, ABuffEndsAfterEightMinutesAndKeepsTheEndInTheStore) {
  Hold(4, 1);
  drop_buff->BuffClick();
  // Half a second short of the end; the further second below passes it, which pins the end close
  // to 480.
  Seconds(479.5f);
  EXPECT_TRUE(drop_buff->is_use);
  EXPECT_EQ(prefs->drop_rate, 3.0f);
  Seconds(1.0f);
  EXPECT_FALSE(drop_buff->is_use);
  EXPECT_EQ(drop_buff->use_time, 0.0f);
  EXPECT_EQ(Fill(*drop_buff), 0.0f);
  EXPECT_EQ(prefs->drop_rate, 1.0f);
  EXPECT_EQ(prefs->buff_use01, 0);
  EXPECT_EQ(prefs->buff_time01, 0.0f);
  // Reads the store itself, with a default unlike the expected value, so a key that was never
  // written fails too. No quit or save call comes first.
  EXPECT_EQ(SaveStorage::Store().GetInt("buff_use01", -1), 0);
  EXPECT_EQ(SaveStorage::Store().GetFloat("drop_rate", -1.0f), 1.0f);
}

// A run of the game over one store: the registry, the settings and both buff buttons. A new run
// over the same store is a restart; with a run flag changed in between, a reload.
class BuffRun {
 public:
  BuffRun() {
    scene_.BeginBuild();
    GameObject& managers = scene_.CreateObject("Managers");
    managers.AddComponent<DataManager>();
    managers.AddComponent<SettingItemData>();
    prefs = &managers.AddComponent<PrefsDatabase>();
    managers.AddComponent<GameManager>();
    drop = &scene_.CreateObject(BuffItem::kDropButtonName).AddComponent<BuffItem>();
    exp = &scene_.CreateObject(BuffItem::kExpButtonName).AddComponent<BuffItem>();
    scene_.EndBuild();
    // One tick lets a buff found in the store take up its state before a test reads it.
    Seconds(kFrame);
  }
  void Seconds(float s) {
    // Stepping back a little keeps rounding in the summed time from costing an extra tick.
    const double end = engine::Time::ScaledTime() + static_cast<double>(s) - 1e-6;
    while (engine::Time::ScaledTime() < end) scene_.Tick(kFrame);
  }
  void Quit() { scene_.NotifyQuit(); }

  PrefsDatabase* prefs = nullptr;
  BuffItem* drop = nullptr;
  BuffItem* exp = nullptr;

 private:
  engine::Scene scene_;
};

class BuffRestartTest : public ::testing::Test {
 protected:
  // As a member it is built before the constructor body and destroyed after the destructor's, so
  // the store is installed after it and closed before it goes. The store outlasts each BuffRun.
  test_support::FreshGlobalState fresh_state_;
  BuffRestartTest() { SaveStorage::Install(std::make_unique<engine::InMemoryStore>()); }
  ~BuffRestartTest() override { SaveStorage::Close(); }

  // Starts both buffs with one potion each and plays until 100 seconds are left, then quits.
  static void PlayUntil100SecondsLeft() {
    BuffRun run;
    DataManager::instance->inventory_data.item_dict.Add(4, DataManager::instance->item_dict.at(4).DeepCopy());
    DataManager::instance->inventory_data.item_dict.Add(5, DataManager::instance->item_dict.at(5).DeepCopy());
    run.drop->BuffClick();
    run.exp->BuffClick();
    run.Seconds(380.0f);
    run.Quit();
  }
};

// The saved time is 480 - 100 = 380. With 99.5 seconds more it is 479.5 and still running; the
// next second passes 480.
TEST_F(BuffRestartTest, ABuffWith100SecondsLeftResumesAfterARestartAndEnds100SecondsLater) {
  PlayUntil100SecondsLeft();
  BuffRun run;
  EXPECT_TRUE(run.drop->is_use);
  EXPECT_NEAR(run.drop->use_time, 380.0f, 0.1f);
  EXPECT_EQ(run.prefs->drop_rate, 3.0f);
  run.Seconds(99.5f);
  EXPECT_TRUE(run.drop->is_use);
  run.Seconds(1.0f);
  EXPECT_FALSE(run.drop->is_use);
  EXPECT_EQ(run.prefs->drop_rate, 1.0f);
  EXPECT_FALSE(run.exp->is_use);
}

TEST_F(BuffRestartTest, AfterTheReloadIntoABossFightTheExperiencePotionRunsOnWithoutTriplingWhileTheDropPotionKeepsIt) {
  PlayUntil100SecondsLeft();
  // Set before the run is built, so the buffs already see it when they resume. The experience buff
  // keeps its time and in-use mark, but its rate is 1, not 3.
  GameManager::boss_mode = true;
  BuffRun run;
  EXPECT_TRUE(run.exp->is_use);
  EXPECT_NEAR(run.exp->use_time, 380.0f, 0.1f);
  EXPECT_EQ(run.prefs->buff_use02, 1);
  EXPECT_EQ(run.prefs->exp_rate, 1.0f);
  EXPECT_EQ(run.prefs->drop_rate, 3.0f);
}

}  // namespace
}  // namespace dotori::progression_test
