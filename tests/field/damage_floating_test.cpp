/*
 * Checks the damage numbers that float up over a target: how digits are laid out, which sprites
 * they use, how numbers stack, and how they rise, fade and disappear. The manager creates one
 * bundle per hit under a folder object, with one child per digit, and the tests read positions,
 * sprites and sorting orders straight from those children. Random offsets are pinned to one end of
 * their range where exact positions matter. The last test reaches the manager through the hit
 * events instead of calling it directly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "field/damage_floating_manager.h"
#include "field/mob_hit.h"
#include "field/player_hit.h"
#include "field/text_floating.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "support/global_state.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kStep = engine::Time::kFixedStep;
constexpr Vec2 kTarget{2.0f, -3.2f};

class DamageFloatingTest : public ::testing::Test {
 protected:
  test_support::FreshGlobalState fresh_state_;

  DamageFloatingTest() {
    DamageFloatingManager::RegisterTemplates();
    scene.BeginBuild();
    folder = &scene.CreateObject("Damage Floating Folder");
    manager = &scene.CreateObject("DamageFloatingManager").AddComponent<DamageFloatingManager>();
    // The manager places its numbers under this object, so the tests find them by looking at its
    // children.
    manager->damage_floating_folder = folder->Ref();
    scene.EndBuild();
    scene.Tick(kStep);
  }

  // Every real drawn returns the top of its range (or the bottom), and the draws are counted.
  void ForceRealsTo(bool top) {
    // The handler captures this, so it must not be called once the fixture is gone.
    engine::Random::SetOverride({nullptr, [this, top](float a, float b) {
                                   ++real_draws;
                                   return top ? b : a;
                                 }});
  }

  // Children stand in creation order, so index 0 is the oldest number still alive.
  GameObject& Number(std::size_t index) const { return folder->Child(index); }
  static engine::SpriteRenderer& Sprite(const GameObject& digit) { return *digit.GetComponent<engine::SpriteRenderer>(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(kStep);
  }

  engine::Scene scene;
  GameObject* folder = nullptr;
  DamageFloatingManager* manager = nullptr;
  int real_draws = 0;
};

// One number to lay out. The name becomes part of the test's name, so it may hold only letters and
// digits.
struct LayoutCase {
  std::string name;
  int damage;
  bool is_player;
  bool top;  // the random reals at the top of their ranges, else at the bottom
  std::vector<std::string> sprites;  // in the order laid out: the last digit first
};

class DamageLayoutTest : public DamageFloatingTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DamageLayoutTest, DigitsSitRightToLeftAndTheNumberShiftsByItsLength) {
  const LayoutCase& c = GetParam();
  ForceRealsTo(c.top);
  // The vertical offset of a single digit. It accumulates, so with the top values the fourth digit
  // sits 4 * 0.03 = 0.12 up.
  const float jitter = c.top ? 0.03f : -0.03f;
  const float side = c.top ? 0.3f : -0.3f;
  manager->GenerateDamageFloating(c.is_player, c.damage, kTarget);

  ASSERT_EQ(folder->ChildCount(), 1u);
  GameObject& bundle = Number(0);
  const float digits = static_cast<float>(c.sprites.size());
  // The bundle moves right with the digit count, since its digits grow to the left. For 1205 at
  // the top of the range, x is 2.0 + 0.15 * 4 + 0.3 = 2.9.
  EXPECT_NEAR(bundle.position().x, kTarget.x + 0.15f * digits + side, 1e-5f);
  EXPECT_NEAR(bundle.position().y, kTarget.y + 1.2f, 1e-5f);
  ASSERT_EQ(bundle.ChildCount(), c.sprites.size());
  for (std::size_t k = 0; k < c.sprites.size(); ++k) {
    const GameObject& digit = bundle.Child(k);
    EXPECT_EQ(Sprite(digit).sprite(), c.sprites[k]) << "digit " << k;
    // 0.4 further left per digit; the small vertical offsets add up.
    EXPECT_NEAR(digit.localPosition().x, -0.4f * static_cast<float>(k + 1), 1e-5f) << "digit " << k;
    EXPECT_NEAR(digit.localPosition().y, jitter * static_cast<float>(k + 1), 1e-5f) << "digit " << k;
    // This is the first hit, so the orders run 100, 99, 98 and so on from the last digit
    // leftwards.
    EXPECT_EQ(Sprite(digit).sortingOrder(), 100 - static_cast<int>(k)) << "digit " << k;
  }
  // One draw for each digit's vertical offset and one for the sideways shift of the whole number,
  // so 1205 takes five.
  EXPECT_EQ(real_draws, static_cast<int>(c.sprites.size()) + 1);
}

// Folder 01 holds the digits for damage dealt to mobs and 02 those for damage taken by the
// character. The largest int, 2147483647, covers ten digits without overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageLayoutTest,
    ::testing::Values(
        LayoutCase{"Seven", 7, false, true, {"Damage Skin/01/damage_7"}},
        LayoutCase{"SevenLow", 7, false, false, {"Damage Skin/01/damage_7"}},
        LayoutCase{"TwelveOFive", 1205, false, true,
                   {"Damage Skin/01/damage_5", "Damage Skin/01/damage_0", "Damage Skin/01/damage_2",
                    "Damage Skin/01/damage_1"}},
        LayoutCase{"TwelveOFiveLow", 1205, false, false,
                   {"Damage Skin/01/damage_5", "Damage Skin/01/damage_0", "Damage Skin/01/damage_2",
                    "Damage Skin/01/damage_1"}},
        LayoutCase{"TakenByTheCharacter", 30, true, true, {"Damage Skin/02/damage_0", "Damage Skin/02/damage_3"}},
        LayoutCase{"Largest", std::numeric_limits<int>::max(), false, true,
                   {"Damage Skin/01/damage_7", "Damage Skin/01/damage_4", "Damage Skin/01/damage_6",
                    "Damage Skin/01/damage_3", "Damage Skin/01/damage_8", "Damage Skin/01/damage_4",
                    "Damage Skin/01/damage_7", "Damage Skin/01/damage_4", "Damage Skin/01/damage_1",
                    "Damage Skin/01/damage_2"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return param.param.name; });

// A damage of -1 stands for a dodge. It takes no random draws and gets no sideways shift, so the
// sprite is exactly above the target.
TEST_F(DamageFloatingTest, ADodgeShowsTheMissSpriteOnlyAndStaysOverTheTarget) {
  ForceRealsTo(true);
  manager->GenerateDamageFloating(true, -1, kTarget);
  ASSERT_EQ(folder->ChildCount(), 1u);
  GameObject& bundle = Number(0);
  ASSERT_EQ(bundle.ChildCount(), 1u);
  EXPECT_EQ(Sprite(bundle.Child(0)).sprite(), "Damage Skin/02/damage_miss");
  EXPECT_NEAR(bundle.position().x, kTarget.x, 1e-6f);
  EXPECT_NEAR(bundle.position().y, kTarget.y + 1.2f, 1e-6f);
  EXPECT_EQ(real_draws, 0);
}

// Zero yields no digits, yet the bundle is still created and shifted: 0.15 * 0 + 0.3 leaves only
// the random part.
TEST_F(DamageFloatingTest, ADamageOfZeroLeavesAnEmptyNumber) {
  ForceRealsTo(true);
  manager->GenerateDamageFloating(false, 0, kTarget);
  ASSERT_EQ(folder->ChildCount(), 1u);
  EXPECT_EQ(Number(0).ChildCount(), 0u);
  EXPECT_NEAR(Number(0).position().x, kTarget.x + 0.3f, 1e-6f);
}

// Within a number the order must fall from digit to digit, and the lowest order of a newer number
// must exceed the highest of the one before. Here 99999 uses 100 down to 96, 12 uses 200 and 198,
// and the miss follows above them.
TEST_F(DamageFloatingTest, NewerNumbersDrawAboveOlderOnesAndEachDigitAboveTheOneToItsLeft) {
  manager->GenerateDamageFloating(false, 99999, kTarget);
  manager->GenerateDamageFloating(true, 12, kTarget);
  manager->GenerateDamageFloating(true, -1, kTarget);
  EXPECT_EQ(manager->total_hit_count, 3);
  ASSERT_EQ(folder->ChildCount(), 3u);
  int highest_so_far = 0;
  for (std::size_t n = 0; n < 3; ++n) {
    const GameObject& bundle = Number(n);
    int lowest = std::numeric_limits<int>::max();
    int previous = std::numeric_limits<int>::max();
    for (std::size_t k = 0; k < bundle.ChildCount(); ++k) {
      const int order = Sprite(bundle.Child(k)).sortingOrder();
      EXPECT_LT(order, previous) << "number " << n << " digit " << k;
      previous = order;
      lowest = std::min(lowest, order);
    }
    EXPECT_GT(lowest, highest_so_far) << "number " << n;
    // Child 0 is the rightmost digit and, as just checked, has the highest order of its number.
    highest_so_far = Sprite(bundle.Child(0)).sortingOrder();
  }
  // The order is the hit count times (100 - digit index): 2 * 100 = 200, then 2 * 99 = 198.
  EXPECT_EQ(Sprite(Number(1).Child(0)).sortingOrder(), 200);
  EXPECT_EQ(Sprite(Number(1).Child(1)).sortingOrder(), 198);
}

TEST_F(DamageFloatingTest, TheDrawingOrderStopsAtTheLargestInsteadOfWrapping) {
  // The last product that fits: 21474836 * 100 = 2147483600. One more hit would give 2147483700,
  // above the int limit, so the result is held at the maximum. With digit index 1 the factor is 99
  // and the product fits again.
  EXPECT_EQ(DamageFloatingManager::DigitOrder(21474836, 0), 2147483600);
  EXPECT_EQ(DamageFloatingManager::DigitOrder(21474837, 0), std::numeric_limits<int>::max());
  EXPECT_EQ(DamageFloatingManager::DigitOrder(21474837, 1), 2126008863);
  // The counter itself must also stop at the maximum, because adding one to it would be signed
  // overflow.
  manager->total_hit_count = std::numeric_limits<int>::max();
  manager->GenerateDamageFloating(false, 5, kTarget);
  EXPECT_EQ(manager->total_hit_count, std::numeric_limits<int>::max());
  EXPECT_EQ(Sprite(Number(0).Child(0)).sortingOrder(), std::numeric_limits<int>::max());
}

TEST_F(DamageFloatingTest, ANumberRisesFadesAndIsGoneAfterASecond) {
  ForceRealsTo(true);
  manager->GenerateDamageFloating(false, 45, kTarget);
  GameObject& bundle = Number(0);
  const float start_y = bundle.position().y;
  // References kept as ObjectRef give null once the object is removed, whereas the plain reference
  // above must not be used after that.
  const engine::ObjectRef ref = bundle.Ref();
  const engine::ObjectRef digit = bundle.Child(0).Ref();
  Frames(25);  // half a second
  // Half a second lifts the number by 0.25, so it climbs 0.5 units per second.
  EXPECT_NEAR(bundle.position().y, start_y + 0.25f, 1e-3f);
  // The digits ride with the bundle and fade by themselves.
  EXPECT_NEAR(bundle.Child(0).position().y, start_y + 0.25f + 0.03f, 1e-3f);
  EXPECT_NEAR(Sprite(bundle.Child(0)).opacity(), 0.5f, 0.01f);
  EXPECT_NEAR(Sprite(bundle.Child(1)).opacity(), 0.5f, 0.01f);
  // Frame 49 is at 0.98 seconds and the number is still there; the two frames after it reach 1.02
  // seconds and it is gone.
  Frames(24);
  EXPECT_FALSE(ref.Get() == nullptr);
  Frames(2);
  EXPECT_TRUE(ref.Get() == nullptr);
  EXPECT_TRUE(digit.Get() == nullptr);
  EXPECT_EQ(folder->ChildCount(), 0u);
}

TEST_F(DamageFloatingTest, NumbersComeFromTheMobAndCharacterEventsOnlyWhileEnabled) {
  MobHit::ShowDamageFloating.Raise(false, 12, kTarget);
  PlayerHit::ShowDamageFloating.Raise(true, -1, kTarget);
  EXPECT_EQ(folder->ChildCount(), 2u);
  // An event of the test's own, connected through ListenTo, to show that further sources are
  // dropped on disabling just like the built-in ones.
  DamageFloatingManager::DamageEvent other;
  manager->ListenTo(other);
  other.Raise(false, 3, kTarget);
  EXPECT_EQ(folder->ChildCount(), 3u);

  manager->SetEnabled(false);
  MobHit::ShowDamageFloating.Raise(false, 12, kTarget);
  PlayerHit::ShowDamageFloating.Raise(true, 4, kTarget);
  other.Raise(false, 3, kTarget);
  EXPECT_EQ(folder->ChildCount(), 3u);
  // No handlers left means the manager really unsubscribed, rather than staying connected and
  // ignoring the calls.
  EXPECT_EQ(MobHit::ShowDamageFloating.HandlerCount(), 0u);
  EXPECT_EQ(other.HandlerCount(), 0u);
}

}  // namespace
}  // namespace dotori
