#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field/field_layout.h"
#include "field/player_hit.h"
#include "hunt_script.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "scenario_fixture.h"

namespace dotori::scenario {
namespace {

constexpr double kStandSeconds = 90.0;
// A touch that begins in one physics step is felt in the next, and one frame in six has no step.
constexpr int kFramesToHearATouch = 3;
constexpr int kFramesPerSecond = 60;

// Where on the floor the character stands.
struct Spot {
  const char* name;
  float x;
  // At least this long in touch over the stand: against a wall only the turning mobs touch it.
  int seconds_touched;
};
constexpr int kLongestQuietSeconds = 20;
// Against a wall: the capsule's side on the wall's inner face.
constexpr float kAgainstTheWall = field_layout::kRightEnd - field_layout::kCharacterWidth * 0.5f;

// A character that only stands where it is on the floor, while the spawner fills the field with
// mobs walking across its spot or turning just short of it.
class StandingStillTest : public ScenarioTest, public ::testing::WithParamInterface<Spot> {
 protected:
  void SetUp() override {
    Load();
    ASSERT_EQ(Play(kFirstLaunchScript), 0);
    if (GetParam().x != field_layout::kCharacterStart.x) {
      Find("Player")->SetPosition({GetParam().x, field_layout::kCharacterStart.y});
    }
    // Enough HP to outlast the whole stand, and no LUK to dodge with.
    Player().total_hp = PlayerData::MAX_INTEGER;
    Player().current_hp = PlayerData::MAX_INTEGER;
    ASSERT_EQ(PlayerHit::DodgeChance(Player().sum_luk), 0);
    hit_ = Find("Player")->GetComponent<PlayerHit>();
    subscription_ = PlayerHit::ShowDamageFloating.Subscribe([this](bool, int, engine::Vec2) { ++raised_; });
  }
  void TearDown() override { PlayerHit::ShowDamageFloating.Unsubscribe(subscription_); }

  // Whether the touch of a living mob overlaps the character, asked of the physics world
  // directly rather than through the contacts under test. The box is the straight middle of the
  // character's capsule, a little narrower, so whatever it meets certainly touches the capsule.
  bool AMobTouchesTheCharacter() {
    namespace layout = field_layout;
    const engine::Vec2 size{layout::kCharacterWidth - 0.02f, 2.0f * layout::kCharacterHalfHeight - layout::kCharacterWidth};
    for (engine::Collider2D* area : engine::PhysicsWorld::Of(scene()).OverlapBox(
             Find("Player")->position(), size, engine::LayerBit(engine::PhysicsLayer::MobAttack), true)) {
      const engine::GameObject* mob = area->gameObject().parent();
      if (mob == nullptr || !mob->CompareTag("Mob")) continue;
      const engine::GameObject* model = mob->FindChild("model");
      if (model != nullptr && model->GetComponent<engine::Animator>()->CurrentStateName() == "Die") continue;
      return true;
    }
    return false;
  }

  PlayerHit* hit_ = nullptr;
  int raised_ = 0;  // landed hits and dodges, each of which starts the invulnerability
  engine::SubscriptionId subscription_ = 0;
};

TEST_P(StandingStillTest, EveryTouchPastTheInvulnerabilityLandsAndHitsComeAtMostOncePerSecond) {
  std::vector<int> hit_frames;
  int owed_frames = 0;
  int most_owed_frames = 0;
  int frames_touched = 0;
  const int frames = static_cast<int>(kStandSeconds * kFramesPerSecond);
  for (int frame = 0; frame < frames; ++frame) {
    const int before = raised_;
    Frame();
    ASSERT_LE(raised_ - before, 1) << "two hits in one frame, at frame " << frame;
    if (raised_ > before) hit_frames.push_back(frame);
    const bool touched = AMobTouchesTheCharacter();
    frames_touched += touched ? 1 : 0;
    // Touched with the invulnerability over: a hit is owed and lands with the next step.
    owed_frames = touched && hit_->timer >= PlayerHit::HIT_TERM ? owed_frames + 1 : 0;
    most_owed_frames = std::max(most_owed_frames, owed_frames);
  }
  EXPECT_TRUE(GameManager::instance->player_life);
  EXPECT_LE(most_owed_frames, kFramesToHearATouch);
  EXPECT_GT(frames_touched, GetParam().seconds_touched * kFramesPerSecond);
  EXPECT_GE(hit_frames.size(), 10u);
  EXPECT_EQ(Player().current_hp < PlayerData::MAX_INTEGER, !hit_frames.empty());
  for (std::size_t i = 1; i < hit_frames.size(); ++i) {
    EXPECT_GE(hit_frames[i] - hit_frames[i - 1], kFramesPerSecond) << "hits " << i - 1 << " and " << i;
  }
  // And they keep coming: no spot, the corners included, is ever left alone for long.
  int longest_quiet = hit_frames.empty() ? frames : std::max(hit_frames.front(), frames - hit_frames.back());
  for (std::size_t i = 1; i < hit_frames.size(); ++i) {
    longest_quiet = std::max(longest_quiet, hit_frames[i] - hit_frames[i - 1]);
  }
  EXPECT_LE(longest_quiet, kLongestQuietSeconds * kFramesPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Spots, StandingStillTest,
                         ::testing::Values(Spot{"Middle", field_layout::kCharacterStart.x, 5},
                                           Spot{"AgainstTheRightWall", kAgainstTheWall, 2},
                                           Spot{"AgainstTheLeftWall", -kAgainstTheWall, 2}),
                         [](const ::testing::TestParamInfo<Spot>& spot) { return std::string(spot.param.name); });

}  // namespace
}  // namespace dotori::scenario
