/*
 * Drives AutoPlay frame by frame and checks its on/off switch, its patrol around four waypoints
 * and its time-attack variant. The fixture builds a small scene in which nothing moves the
 * character, so a test sets a position, ticks one frame and reads back the target index, the
 * button tint and which objects are shown. Movement is seen only through the static events
 * AutoPlay raises, which SignalLog collects as names in the order they arrive. The on/off state
 * lives in GameManager, whose mode flags are static while the life flag belongs to the instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "field/auto_play.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "shell/game_manager.h"
#include "support/global_state.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

// Tint of the button while auto-play is off; kGrey below is the tint while it is on.
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kGrey{145, 145, 145, 255};

// Writes down the movement signals auto-play raises, in order.
class SignalLog {
 public:
  // The labels given here are the strings the tests compare against, so a renamed label must
  // change in the expectations too.
  SignalLog() {
    Watch(AutoPlay::Jump, "Jump");
    Watch(AutoPlay::RightMove, "RightMove");
    Watch(AutoPlay::DownJump, "DownJump");
    Watch(AutoPlay::LeftMove, "LeftMove");
  }
  // Copying is ruled out because the handlers capture this: a copy's log would stay empty, and
  // both destructors would unsubscribe the same ids.
  SignalLog(const SignalLog&) = delete;
  SignalLog& operator=(const SignalLog&) = delete;
  // The events are static and outlive the log, so a handler left behind would write into a
  // destroyed vector on the next raise.
  ~SignalLog() {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
  }
  std::vector<std::string> names;

 private:
  // The handler keeps the bare name pointer, which is fine for string literals but not for a
  // temporary's text.
  void Watch(engine::Event<>& event, const char* name) {
    subscriptions_.push_back({&event, event.Subscribe([this, name] { names.emplace_back(name); })});
  }
  std::vector<std::pair<engine::Event<>*, engine::SubscriptionId>> subscriptions_;
};

// Auto-play over plain objects: a character that stays where the test puts it, four waypoints
// and the buttons it shows and hides.
class AutoPlayTest : public ::testing::Test {
 protected:
  // Declared ahead of the scene, so it is constructed first and destroyed only after the scene and
  // its components are gone.
  test_support::FreshGlobalState fresh_state_;

  AutoPlayTest() {
    scene.BeginBuild();
    GameObject& managers = scene.CreateObject("Managers");
    prefs = &managers.AddComponent<PrefsDatabase>();
    game = &managers.AddComponent<GameManager>();
    player = &scene.CreateObject("Player");
    // Already below the -1 line that ends the first descent, so a test about the descent has to
    // lift the character first.
    player->SetPosition({0.0f, -3.2f});
    GameObject& button = scene.CreateObject("AutoButton");
    image = &button.AddComponent<engine::Image>();
    auto_play = &button.AddComponent<AutoPlay>();
    auto_play->auto_button = image->RefAs(image);
    auto_play->player = player->Ref();
    for (const char* name : {"Joystick"}) auto_play->move_button.push_back(Made(name).Ref());
    for (const char* name : {"AttackButton", "SkillButton01", "SkillButton02", "SkillButton03"}) {
      auto_play->skill_button.push_back(Made(name).Ref());
    }
    attack_area = &Made("AttackArea");
    attack_area->SetActive(false);
    zone = &Made("AutoAttackZone");
    zone->SetActive(false);
    auto_play->attack_area = attack_area->Ref();
    auto_play->auto_attack_collider = zone->Ref();
    // A loop around two levels: 0 upper left, 1 upper right, 2 lower right, 3 lower left. The
    // index decides which movement is raised, so the order matters.
    const std::array<Vec2, 4> points{{{-6.7f, -0.4f}, {7.5f, -0.4f}, {7.2f, -3.2f}, {-7.0f, -3.2f}}};
    for (std::size_t i = 0; i < 4; ++i) {
      GameObject& point = Made("Waypoint" + std::to_string(i));
      point.SetPosition(points[i]);
      auto_play->region_point[i] = point.Ref();
    }
    scene.EndBuild();
    // Runs one frame before the test body, with auto-play still off.
    Frame();
  }

  GameObject& Made(const std::string& name) { return scene.CreateObject(name); }
  void Frame() { scene.Tick(engine::Time::kFixedStep); }
  // Fails the running test if some buttons are shown and others hidden, so a false result in a
  // passing test means that all of them are hidden.
  bool ManualButtonsShown() const {
    bool all = true;
    bool none = true;
    for (const auto* list : {&auto_play->move_button, &auto_play->skill_button}) {
      for (const engine::ObjectRef& ref : *list) {
        all = all && ref.Get()->activeSelf();
        none = none && !ref.Get()->activeSelf();
      }
    }
    EXPECT_TRUE(all || none) << "the manual buttons are shown and hidden together";
    return all;
  }
  // Switched on, and past the first descent, heading for waypoint `index`.
  void Patrolling(int index) {
    // The button has to come first, because switching on clears is_ready and would undo the next
    // line.
    auto_play->AutoButton();
    auto_play->is_ready = true;
    auto_play->current_target_point_index = index;
  }

  engine::Scene scene;
  PrefsDatabase* prefs = nullptr;
  GameManager* game = nullptr;
  GameObject* player = nullptr;
  engine::Image* image = nullptr;
  AutoPlay* auto_play = nullptr;
  GameObject* attack_area = nullptr;
  GameObject* zone = nullptr;
};

TEST_F(AutoPlayTest, TheButtonSwitchesOnAndOffWithItsTintAndTheManualButtons) {
  // Set beforehand so that the check at the end of this block proves the button clears it.
  auto_play->is_ready = true;
  auto_play->AutoButton();
  EXPECT_TRUE(game->auto_play);
  EXPECT_EQ(image->color, kGrey);
  EXPECT_TRUE(zone->activeSelf());
  EXPECT_FALSE(ManualButtonsShown());
  EXPECT_FALSE(auto_play->is_ready);

  attack_area->SetActive(true);  // a swing under way
  // Switching off must also hide the attack area, or the swing under way would leave it active.
  auto_play->AutoButton();
  EXPECT_FALSE(game->auto_play);
  EXPECT_EQ(image->color, kWhite);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_FALSE(attack_area->activeSelf());
  EXPECT_TRUE(ManualButtonsShown());
}

struct RefusalCase {
  const char* name;
  bool boss_mode;
  bool time_attack_mode;
  bool alive;
};

class AutoPlayRefusalTest : public AutoPlayTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each case breaks one condition for switching on, and the press must leave the flag, the tint,
// the zone and the manual buttons as they were.
TEST_P(AutoPlayRefusalTest, TheButtonDoesNothing) {
  GameManager::boss_mode = GetParam().boss_mode;
  GameManager::time_attack_mode = GetParam().time_attack_mode;
  game->player_life = GetParam().alive;
  auto_play->AutoButton();
  EXPECT_FALSE(game->auto_play);
  EXPECT_EQ(image->color, kWhite);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_TRUE(ManualButtonsShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoPlayRefusalTest,
                         ::testing::Values(RefusalCase{"BossMode", true, false, true},
                                           RefusalCase{"TimeAttack", false, true, true},
                                           RefusalCase{"Dead", false, false, false}),
                         [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

TEST_F(AutoPlayTest, ARunningAutoPlayIsSwitchedOffAtDeathAndCanBeSwitchedOffWhileDead) {
  auto_play->AutoButton();
  game->player_life = false;
  Frame();
  EXPECT_FALSE(game->auto_play);
  EXPECT_EQ(image->color, kWhite);
  EXPECT_TRUE(ManualButtonsShown());

  game->player_life = true;
  auto_play->AutoButton();
  // No frame runs between the death and the press, so it is the button that switches off here, not
  // the per-frame check. Being dead blocks only switching on.
  game->player_life = false;
  auto_play->AutoButton();
  EXPECT_FALSE(game->auto_play);
}

TEST_F(AutoPlayTest, TheFirstDescentDropsUntilTheCharacterIsBelowMinusOneThenHeadsForPointThree) {
  player->SetPosition({0.0f, 2.4f});
  auto_play->AutoButton();
  SignalLog log;
  Frame();
  player->SetPosition({0.0f, -1.0f});  // exactly at the line: not below it yet
  Frame();
  EXPECT_FALSE(auto_play->is_ready);
  player->SetPosition({0.0f, -1.01f});
  // The frame that notices the end of the descent still raises DownJump, hence three of them
  // before the first LeftMove. That move belongs to point 3, the target set on the same frame.
  Frame();
  EXPECT_TRUE(auto_play->is_ready);
  EXPECT_EQ(auto_play->current_target_point_index, 3);
  Frame();
  EXPECT_EQ(log.names, (std::vector<std::string>{"DownJump", "DownJump", "DownJump", "LeftMove"}));
}

TEST_F(AutoPlayTest, SwitchingOnAgainRestartsWithTheDescentEvenAtTheBottom) {
  Patrolling(1);
  // Off and then on again: the patrol towards point 1 is forgotten and the descent begins anew.
  auto_play->AutoButton();
  auto_play->AutoButton();
  EXPECT_FALSE(auto_play->is_ready);
  SignalLog log;
  Frame();  // at the bottom already: ready at once
  EXPECT_TRUE(auto_play->is_ready);
  EXPECT_EQ(auto_play->current_target_point_index, 3);
  EXPECT_EQ(log.names, (std::vector<std::string>{"DownJump"}));
}

struct StepCase {
  int index;
  const char* signal;
};

class AutoPlayStepTest : public AutoPlayTest, public ::testing::WithParamInterface<StepCase> {};

// 0.6 from the waypoint counts as reached; a hair more does not. Each waypoint raises its action.
TEST_P(AutoPlayStepTest, EachWaypointRaisesItsActionAndAdvancesAtExactlyPointSix) {
  const int index = GetParam().index;
  // Putting the waypoint at the origin makes the distance equal to the character's height, so the
  // limit is tested without rounding from a subtraction.
  auto_play->region_point[static_cast<std::size_t>(index)].Get()->SetPosition({0.0f, 0.0f});
  Patrolling(index);
  SignalLog log;
  // The very next float above 0.6, which must still count as not reached.
  player->SetPosition({0.0f, std::nextafter(0.6f, 1.0f)});
  Frame();
  EXPECT_EQ(auto_play->current_target_point_index, index);
  player->SetPosition({0.0f, 0.6f});
  Frame();
  // Point 3 wraps round to 0. The action is raised on both frames, also on the one that advances
  // the target, so the log holds the signal twice.
  EXPECT_EQ(auto_play->current_target_point_index, (index + 1) % 4);
  EXPECT_EQ(log.names, (std::vector<std::string>{GetParam().signal, GetParam().signal}));
}

INSTANTIATE_TEST_SUITE_P(Points, AutoPlayStepTest,
                         ::testing::Values(StepCase{0, "Jump"}, StepCase{1, "RightMove"}, StepCase{2, "DownJump"},
                                           StepCase{3, "LeftMove"}));

TEST_F(AutoPlayTest, TheAutoPlayKeyWorksTheButtonOfTheRun) {
  // One full key stroke: a frame with the key down, then a frame with it up. Without the release,
  // the next call would look like a key still held rather than a new press.
  auto press = [this] {
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::Key::Tab, true);
    Frame();
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::Key::Tab, false);
    Frame();
  };
  press();
  EXPECT_TRUE(game->auto_play);
  EXPECT_FALSE(ManualButtonsShown());
  press();
  EXPECT_FALSE(game->auto_play);
  // From here the same key acts as the time-attack button, which leaves the manual buttons shown.
  GameManager::time_attack_mode = true;
  press();
  EXPECT_TRUE(game->auto_play);
  EXPECT_TRUE(ManualButtonsShown());
  EXPECT_TRUE(zone->activeSelf());
}

TEST_F(AutoPlayTest, NothingMovesWhileSwitchedOff) {
  SignalLog log;
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(log.names.empty());
}

TEST_F(AutoPlayTest, TheTimeAttackButtonSwitchesOnlyTheAttacksAndOnlyInATimeAttack) {
  // Outside a time attack this button is ignored.
  auto_play->TimeAttackButton();
  EXPECT_FALSE(game->auto_play);

  GameManager::time_attack_mode = true;
  auto_play->TimeAttackButton();
  EXPECT_TRUE(game->auto_play);
  EXPECT_EQ(image->color, kGrey);
  EXPECT_TRUE(zone->activeSelf());
  EXPECT_TRUE(ManualButtonsShown());
  SignalLog log;
  // Unlike normal auto-play, the time-attack mode stays on through death, and it raises no
  // movement signals.
  game->player_life = false;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(log.names.empty());
  EXPECT_TRUE(game->auto_play);

  attack_area->SetActive(true);
  auto_play->TimeAttackButton();
  EXPECT_FALSE(game->auto_play);
  EXPECT_EQ(image->color, kWhite);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_FALSE(attack_area->activeSelf());
}

}  // namespace
}  // namespace dotori
