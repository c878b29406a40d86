/*
 * Follows a hit on the player from the "HitDamage" message or an obstacle's contact through dodge
 * roll, invulnerability, HP loss, knockback, blinking, stun, death and automatic revival. The
 * fixture records the floating numbers, blink events and log lines that a hit gives off, and the
 * tests compare these with the HP and game flags. Random draws are forced so that each outcome is
 * fixed. Time matters throughout: a hit or a dodge opens one second of invulnerability, so tests
 * that need a second ordinary hit must first let it pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/obstacle_collision.h"
#include "field/player_sprite_blink.h"
#include "field_fixture.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace dotori::field_test {
namespace {

class PlayerHitTest : public FieldTest {
 protected:
  void SetUp() override {
    BuildField();
    Player().total_hp = 1000;
    Player().current_hp = 1000;
    Seconds(1.0f);  // past the start's invulnerability
    // Damage shown for anyone but the player is stored as -9999, which no test expects, so a stray
    // number makes the comparison fail.
    floating_id = PlayerHit::ShowDamageFloating.Subscribe(
        [this](bool is_player, int damage, Vec2) { numbers.push_back(is_player ? damage : -9999); });
    blink_id = PlayerHit::Blink.Subscribe([this] { ++blinks; });
    engine::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
  }
  // The callbacks capture this fixture, while the events belong to PlayerHit itself and outlive
  // it. Left subscribed, they would write into a destroyed object during a later test.
  void TearDown() override {
    PlayerHit::ShowDamageFloating.Unsubscribe(floating_id);
    PlayerHit::Blink.Unsubscribe(blink_id);
    engine::SetLogSink(nullptr);
  }
  // Sends the message a mob's contact sends.
  void MobHits(int damage) { player->SendMessage("HitDamage", damage); }
  // The popup is dereferenced unchecked, so the built field must contain a "DeathPopup" object,
  // hidden or not.
  bool DeathPanelShown() const { return scene.Find("DeathPopup")->activeSelf(); }

  // Numbers floated over the player, oldest first; a dodge is recorded as -1.
  std::vector<int> numbers;
  std::vector<std::string> log;
  int blinks = 0;
  engine::SubscriptionId floating_id = 0;
  engine::SubscriptionId blink_id = 0;
};

TEST_F(PlayerHitTest, AHitLandsThenTheNextSecondIsInvulnerable) {
  ForceRoll(99);  // never a dodge
  MobHits(100);
  EXPECT_EQ(Player().current_hp, 900);
  EXPECT_EQ(numbers, std::vector<int>{100});
  EXPECT_EQ(blinks, 1);
  Seconds(0.5f);
  MobHits(100);
  EXPECT_EQ(Player().current_hp, 900);
  Seconds(0.52f);
  // This comes 1.02 s after the first hit but only 0.52 s after the ignored one, so an ignored hit
  // does not extend the invulnerability.
  MobHits(100);
  EXPECT_EQ(Player().current_hp, 800);
}

// The second hit comes 0.1 s after a first one of 10. 49999 is ignored and leaves 999989 HP; 50000
// lands and leaves 949989.
struct StrongHitCase {
  int damage;
  bool lands;
};

class InvulnerabilityTest : public PlayerHitTest, public ::testing::WithParamInterface<StrongHitCase> {};

TEST_P(InvulnerabilityTest, OnlyHitsOfFiftyThousandOrMoreIgnoreIt) {
  // HP is set high enough that even 99999 does not kill, which keeps death out of the result.
  Player().total_hp = 999999;
  Player().current_hp = 999999;
  ForceRoll(99);
  MobHits(10);
  Seconds(0.1f);
  MobHits(GetParam().damage);
  EXPECT_EQ(Player().current_hp, 999999 - 10 - (GetParam().lands ? GetParam().damage : 0));
}

INSTANTIATE_TEST_SUITE_P(Damages, InvulnerabilityTest,
                         ::testing::Values(StrongHitCase{49999, false}, StrongHitCase{50000, true},
                                           StrongHitCase{99999, true}));

// Every 20 points of sum_luk give one percent, rounded down and capped at 50: 19 gives 0, 999
// gives 49, and 5000 would give 250 but stays at 50.
struct DodgeCase {
  int sum_luk;
  int chance;
};

class DodgeTest : public PlayerHitTest, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(DodgeTest, LukGivesAFiftiethOfAPercentUpToHalf) {
  Player().sum_luk = GetParam().sum_luk;
  EXPECT_EQ(PlayerHit::DodgeChance(GetParam().sum_luk), GetParam().chance);
  // The last roll that dodges, then the first that does not.
  if (GetParam().chance > 0) {
    // A roll dodges when it is below the chance. With chance 50, roll 49 dodges and roll 50 is
    // hit; with chance 0 no roll dodges, so this part is skipped.
    ForceRoll(GetParam().chance - 1);
    MobHits(100);
    EXPECT_EQ(Player().current_hp, 1000);
    EXPECT_EQ(numbers.back(), -1);
    // The dodge has opened the invulnerability too; without this wait the next hit would be
    // ignored.
    Seconds(1.02f);
  }
  ForceRoll(GetParam().chance);
  MobHits(100);
  EXPECT_EQ(Player().current_hp, 900);
  EXPECT_EQ(numbers.back(), 100);
}

INSTANTIATE_TEST_SUITE_P(Luk, DodgeTest,
                         ::testing::Values(DodgeCase{19, 0}, DodgeCase{20, 1}, DodgeCase{999, 49},
                                           DodgeCase{1000, 50}, DodgeCase{5000, 50}));

TEST_F(PlayerHitTest, ADodgeAlsoStartsTheInvulnerability) {
  Player().sum_luk = 5000;
  ForceRoll(0);
  MobHits(100);
  ASSERT_EQ(numbers, std::vector<int>{-1});
  // Roll 99 could not be dodged, so the unchanged HP below comes from the invulnerability that the
  // dodge started.
  ForceRoll(99);
  Seconds(0.5f);
  MobHits(100);
  EXPECT_EQ(Player().current_hp, 1000);
  EXPECT_EQ(numbers.size(), 1u);
  EXPECT_EQ(blinks, 0);
}

TEST_F(PlayerHitTest, DamageEqualToTheHpKillsAndTheDeathPanelOpensThreeSecondsLater) {
  ForceRoll(99);
  MobHits(1000);
  EXPECT_EQ(Player().current_hp, 0);
  EXPECT_FALSE(game->player_life);
  EXPECT_EQ(data->record_data.death_count, 1);
  // A killing hit shows its number but starts no blinking.
  EXPECT_EQ(blinks, 0);
  Frames(1);
  EXPECT_EQ(Anim().CurrentStateName(), "Die");
  Seconds(2.9f);
  EXPECT_FALSE(DeathPanelShown());
  Seconds(0.12f);
  EXPECT_TRUE(DeathPanelShown());
  // Dead: further hits change nothing.
  MobHits(99999);
  // The last hit is above the 50000 bound and comes after the invulnerable second, so only death
  // can have stopped it.
  EXPECT_EQ(numbers.size(), 1u);
  EXPECT_EQ(data->record_data.death_count, 1);
}

// Revival needs auto play and a power no lower than the roll: power 40 succeeds on roll 40 and
// fails on 41. Since rolls start at 1, power 0 never revives, and power 100 always does.
struct ReviveCase {
  bool auto_play;
  int power;
  int roll;
  bool revives;
};

class AutoReviveTest : public PlayerHitTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(AutoReviveTest, AutoPlayRevivesWithFullHpWhenTheSkillPowerReachesTheRoll) {
  game->auto_play = GetParam().auto_play;
  SetSkillPower(PlayerHit::kAutoReviveSkill, GetParam().power);
  // The dodge roll draws from [0, 100), the revive roll from [1, 101).
  engine::Random::SetOverride({[](int a, int) { return a == 0 ? 99 : GetParam().roll; }, nullptr});
  MobHits(5000);
  if (GetParam().revives) {
    EXPECT_EQ(Player().current_hp, 1000);
    EXPECT_TRUE(game->player_life);
    EXPECT_EQ(data->record_data.death_count, 0);
    EXPECT_EQ(log, std::vector<std::string>{"부활"});
    // The revive keeps no invulnerability of its own.
    MobHits(300);
    // 300 is far below 50000, so it lands right after the killing hit only because reviving leaves
    // the character open to hits.
    EXPECT_EQ(Player().current_hp, 700);
  } else {
    EXPECT_EQ(Player().current_hp, 0);
    EXPECT_FALSE(game->player_life);
    EXPECT_EQ(data->record_data.death_count, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Power, AutoReviveTest,
                         ::testing::Values(ReviveCase{true, 100, 100, true}, ReviveCase{true, 100, 1, true},
                                           ReviveCase{true, 0, 1, false}, ReviveCase{true, 40, 41, false},
                                           ReviveCase{true, 40, 40, true}, ReviveCase{false, 100, 1, false}));

TEST_F(PlayerHitTest, HpAtZeroWhenTheCharacterStartsMeansDeath) {
  // The character starts after the stored records are in place.
  Player().current_hp = 0;
  scene.BeginBuild();
  // The fixture's own character has already started with full HP, so a second one is built to run
  // the start with 0 HP. Here the death panel is up after one frame, without the three-second
  // delay of a death by damage.
  GameObject& second = BuildCharacter(scene);
  scene.EndBuild();
  Frames(1);
  EXPECT_FALSE(game->player_life);
  EXPECT_TRUE(DeathPanelShown());
  EXPECT_EQ(second.FindChild("model")->GetComponent<engine::Animator>()->CurrentStateName(), "Die");
}

TEST_F(PlayerHitTest, AHitKnocksTheCharacterBackAndUpUnlessAutoPlayIsOn) {
  ForceRoll(99);
  MobHits(10);  // facing left: pushed to the right
  EXPECT_NEAR(Body().velocity().x, 3.0f, 1e-4f);
  EXPECT_NEAR(Body().velocity().y, 3.0f, 1e-4f);
  Seconds(1.5f);
  // Turns the character to the right, so the push now goes left: it is thrown backwards from where
  // it faces.
  controller->Filp(0);
  MobHits(10);
  EXPECT_NEAR(Body().velocity().x, -3.0f, 1e-4f);
  // Outlasts the invulnerability and lets the hop end before the next hit.
  Seconds(1.5f);
  game->auto_play = true;
  // Clears leftover motion, so any sideways speed afterwards could come only from the hit.
  Body().SetVelocity({0.0f, 0.0f});
  MobHits(10);
  EXPECT_FLOAT_EQ(Body().velocity().x, 0.0f);
}

// By the formula below, power 3 carries 3 * 6/22 = 0.82 units and power 7 carries 7 * 14/22 =
// 4.45; the bounds leave room for frame steps.
struct HopCase {
  float power;
  float least;  // how far the hop carries the character, in units
  float most;
};

class KnockbackHopTest : public PlayerHitTest, public ::testing::WithParamInterface<HopCase> {};

// The push is a hop: it ends where the character lands, rather than sliding it on across the
// frictionless floor into the wall, out of the mobs' reach.
TEST_P(KnockbackHopTest, TheSidewaysPushEndsWhereTheCharacterLands) {
  const float start = player->position().x;
  hit->KnockbackPlayer(GetParam().power);
  Seconds(2.0f);
  EXPECT_TRUE(controller->is_ground);
  EXPECT_FLOAT_EQ(Body().velocity().x, 0.0f);
  const float landed = player->position().x;
  EXPECT_GT(landed - start, GetParam().least);
  EXPECT_LT(landed - start, GetParam().most);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(player->position().x, landed);
}

// Vertical speed p falls back in 2p/22 s; the sideways speed p carries it p * 2p/22 units.
INSTANTIATE_TEST_SUITE_P(Powers, KnockbackHopTest,
                         ::testing::Values(HopCase{3.0f, 0.6f, 1.0f}, HopCase{7.0f, 4.0f, 5.0f}));

TEST_F(PlayerHitTest, ASecondStunExtendsItToTwoSecondsAfterTheLast) {
  player->SendMessage("Stern");
  EXPECT_TRUE(game->is_stern);
  Seconds(1.5f);
  player->SendMessage("Stern");
  Seconds(1.9f);
  // It is now 3.4 s since the first stun but 1.9 s since the second. Had the first one's end still
  // counted, the flag would be off already.
  EXPECT_TRUE(game->is_stern);
  Seconds(0.14f);
  EXPECT_FALSE(game->is_stern);
  EXPECT_EQ(log, (std::vector<std::string>{"스턴", "스턴"}));
}

TEST_F(PlayerHitTest, InABossFightHitsCountOnlyWhileTheBossLives) {
  GameManager::boss_mode = true;
  game->boss_life = false;
  ForceRoll(99);
  MobHits(100);
  EXPECT_EQ(Player().current_hp, 1000);
  game->boss_life = true;
  // No wait is needed before this hit: the one ignored while the boss was dead opened no
  // invulnerability.
  MobHits(100);
  EXPECT_EQ(Player().current_hp, 900);
}

TEST_F(PlayerHitTest, TheCharacterBlinksForNineTenthsOfASecond) {
  auto& model = *player->FindChild("model")->GetComponent<engine::SpriteRenderer>();
  ForceRoll(99);
  MobHits(10);
  EXPECT_NEAR(model.opacity(), 0.4f, 0.01f);
  Seconds(0.16f);
  EXPECT_NEAR(model.opacity(), 0.7f, 0.01f);
  Seconds(0.15f);
  EXPECT_NEAR(model.opacity(), 0.4f, 0.01f);
  Seconds(0.46f);
  // The opacity switches between 0.4 and 0.7 about every 0.15 s. The bound covers both, so it does
  // not matter which step the frames have reached.
  EXPECT_LT(model.opacity(), 0.75f);  // still blinking at 0.77 s
  // Each wait ends on a frame, so the last step lands a little after 0.9 s.
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(model.opacity(), 1.0f);
  EXPECT_EQ(model.color(), engine::Color::White());
}

class ObstacleTest : public PlayerHitTest {
 protected:
  // Builds a trigger obstacle that stays where it is placed, since gravity is off. The name passed
  // in selects the effect: the tests get heavy damage from "obstacle01", a stun from "obstacle02"
  // and a knockback from "obstacle03". An obstacle may be removed in the next frame, so don't use
  // the returned reference after that.
  GameObject& Obstacle(const char* name, Vec2 at) {
    scene.BeginBuild();
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    auto& box = o.AddComponent<engine::BoxCollider2D>(Vec2{0.6f, 0.6f});
    box.SetIsTrigger(true);
    box.SetLayer(engine::PhysicsLayer::Trigger);
    o.AddComponent<ObstacleCollision>();
    scene.EndBuild();
    return o;
  }
};

// boss_index 3 deals 3000 even against 5000 defense, and 4 deals 7000. For 1 and 2 the damage is
// the roll less defense, at least 1: 120 - 20 = 100, while 149 - 500 is raised to 1.
struct Obstacle03Case {
  int boss_index;
  int defense;
  int roll;
  int damage;
};

class KnockbackObstacleTest : public ObstacleTest, public ::testing::WithParamInterface<Obstacle03Case> {};

TEST_P(KnockbackObstacleTest, DealsItsModeDamageAndKnocksBackWithPowerSeven) {
  GameManager::boss_index = GetParam().boss_index;
  Player().total_hp = 100000;
  Player().current_hp = 100000;
  Player().defense_power = GetParam().defense;
  // Draws are told apart by their lower bound: the one starting at 100 is the obstacle's damage,
  // and the rest get 99 so that the hit is not dodged.
  engine::Random::SetOverride({[](int a, int) { return a == 100 ? GetParam().roll : 99; }, nullptr});
  // The Ref is taken before the frame runs, so it can still be asked whether the object lives once
  // contact has removed it.
  const engine::ObjectRef o = Obstacle("obstacle03", player->position()).Ref();
  Frames(1);
  EXPECT_EQ(Player().current_hp, 100000 - GetParam().damage);
  // An ordinary hit pushes at 3, so a speed above 6.5 shows that the stronger push was applied.
  EXPECT_GT(Body().velocity().x, 6.5f);
  EXPECT_FALSE(o.Alive());
}

INSTANTIATE_TEST_SUITE_P(Modes, KnockbackObstacleTest,
                         ::testing::Values(Obstacle03Case{3, 5000, 120, 3000}, Obstacle03Case{4, 0, 120, 7000},
                                           Obstacle03Case{2, 20, 120, 100}, Obstacle03Case{1, 500, 149, 1}));

TEST_F(ObstacleTest, TheHeavyObstacleHitsThroughTheInvulnerability) {
  ForceRoll(99);
  Player().total_hp = 200000;
  Player().current_hp = 200000;
  MobHits(100);
  Seconds(0.1f);
  Obstacle("obstacle01", player->position());
  Frames(1);
  // 99999 is over the 50000 bound, so it lands barely 0.1 s after the first hit and leaves 99901.
  EXPECT_EQ(Player().current_hp, 200000 - 100 - 99999);
}

TEST_F(ObstacleTest, TheStunObstacleStunsAndGoesAway) {
  Obstacle("obstacle02", player->position());
  Frames(1);
  EXPECT_TRUE(game->is_stern);
  EXPECT_EQ(scene.Find("obstacle02"), nullptr);
  EXPECT_EQ(Player().current_hp, 1000);
}

TEST_F(ObstacleTest, AnObstacleBelowTheFloorIsRemoved) {
  Obstacle("obstacle01", {5.0f, -3.81f});
  Frames(1);
  EXPECT_EQ(scene.Find("obstacle01"), nullptr);
  // A touch from this obstacle would have taken all 1000 HP, so full HP shows it went without
  // hitting.
  EXPECT_EQ(Player().current_hp, 1000);
}

TEST_F(ObstacleTest, ADeadCharacterIsNotTouched) {
  game->player_life = false;
  Obstacle("obstacle02", player->position());
  Frames(1);
  EXPECT_FALSE(game->is_stern);
}

}  // namespace
}  // namespace dotori::field_test
