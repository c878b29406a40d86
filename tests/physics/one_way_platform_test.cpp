#include <gtest/gtest.h>

#include <algorithm>

#include "physics_test_scene.h"

namespace physics_test {
namespace {

using engine::Rigidbody2D;

class OneWayPlatformTest : public PhysicsSceneTest {
 protected:
  GameObject& Build(Vec2 character_at) {
    scene.BeginBuild();
    Floor();
    Platform();
    GameObject& c = Character(character_at);
    scene.EndBuild();
    return c;
  }

  static void Jump(GameObject& character) {
    Rigidbody2D& rb = Body(character);
    rb.SetVelocity({0.0f, 0.0f});
    rb.AddImpulse({0.0f, 12.0f});
  }
};

TEST_F(OneWayPlatformTest, BodyFallingFromAboveLandsOnThePlatform) {
  GameObject& c = Build({0.0f, 2.0f});
  Seconds(2.0f);
  EXPECT_NEAR(Bottom(c), kPlatformTop, 0.03f);
  EXPECT_NEAR(Body(c).velocity().y, 0.0f, 0.05f);
}

TEST_F(OneWayPlatformTest, FastFallStillLands) {
  GameObject& c = Build({0.0f, 30.0f});  // about 30 units a second at the platform
  Seconds(3.0f);
  EXPECT_NEAR(Bottom(c), kPlatformTop, 0.03f);
}

TEST_F(OneWayPlatformTest, JumpFromTheFloorPassesUpThroughAndLandsOnTop) {
  GameObject& c = Build({0.0f, kFloorTop + kCharacterHalfHeight});
  Seconds(0.5f);
  ASSERT_NEAR(Bottom(c), kFloorTop, 0.03f);
  Jump(c);
  Seconds(2.0f);
  EXPECT_NEAR(Bottom(c), kPlatformTop, 0.03f);
}

// What a ground sensor sees: rising through the platform it overlaps the platform while the body
// still goes up, so "vertical velocity 0 or less" never reads as landing inside it.
TEST_F(OneWayPlatformTest, RisingThroughThePlatformIsNeverReportedAsLanding) {
  GameObject& c = Build({0.0f, kFloorTop + kCharacterHalfHeight});
  auto& body_log = c.AddComponent<ContactLog>();
  GameObject& sensor = *c.FindChild("GroundSensor");
  auto& sensor_log = sensor.AddComponent<ContactLog>();
  struct Seen {
    float vy;
    float bottom;
  };
  std::vector<Seen> on_platform;
  sensor_log.hook = [&](const std::string& moment, Collider2D& other) {
    if (moment == "trigger-stay" && other.gameObject().CompareTag("Block")) on_platform.push_back({Body(c).velocity().y, Bottom(c)});
  };
  Seconds(0.5f);
  Jump(c);
  Seconds(2.0f);

  ASSERT_FALSE(on_platform.empty());
  bool rising_seen = false;
  for (const Seen& s : on_platform) {
    if (s.vy > 0.0f) rising_seen = true;
    // A landing (falling or still) is only ever seen with the feet at the platform's top.
    if (s.vy <= 0.0f) {
      EXPECT_GE(s.bottom, kPlatformTop - 0.05f) << "vy " << s.vy;
    }
  }
  EXPECT_TRUE(rising_seen);
  // The solid contact with the platform begins once, when the body comes down onto it.
  EXPECT_EQ(body_log.Count("collision-enter", "Platform"), 1);
  EXPECT_NEAR(Bottom(c), kPlatformTop, 0.03f);
}

TEST_F(OneWayPlatformTest, StandingStillOnThePlatformReadsAsNotRising) {
  GameObject& c = Build({0.0f, 0.0f});
  Seconds(1.0f);
  auto& sensor_log = c.FindChild("GroundSensor")->AddComponent<ContactLog>();
  int rising = 0;
  sensor_log.hook = [&](const std::string& moment, Collider2D&) {
    if (moment == "trigger-stay" && Body(c).velocity().y > 0.0f) ++rising;
  };
  Seconds(3.0f);
  EXPECT_EQ(sensor_log.Count("trigger-stay", "Platform"), 150);
  EXPECT_EQ(rising, 0);
}

TEST_F(OneWayPlatformTest, DropThroughFallsToTheFloorAndThenReleases) {
  GameObject& c = Build({0.0f, 0.0f});
  Seconds(1.0f);
  ASSERT_NEAR(Bottom(c), kPlatformTop, 0.03f);
  physics().DropThrough(Body(c));
  EXPECT_TRUE(physics().IsDroppingThrough(Body(c)));
  Seconds(1.5f);
  EXPECT_NEAR(Bottom(c), kFloorTop, 0.03f);
  EXPECT_FALSE(physics().IsDroppingThrough(Body(c)));
  // Released: a jump lands on the platform again.
  Jump(c);
  Seconds(2.0f);
  EXPECT_NEAR(Bottom(c), kPlatformTop, 0.03f);
}

// The character's own way down: its body collider off for 0.3 seconds.
TEST_F(OneWayPlatformTest, BodyColliderOffForAMomentFallsThroughThePlatform) {
  GameObject& c = Build({0.0f, 0.0f});
  Seconds(1.0f);
  auto& capsule = *c.GetComponent<engine::CapsuleCollider2D>();
  capsule.SetEnabled(false);
  Body(c).AddForce({0.0f, -10.0f});
  Seconds(0.3f);
  ASSERT_GT(Bottom(c), kPlatformTop - 2.0f * kCharacterHalfHeight);  // still partly inside
  capsule.SetEnabled(true);
  Seconds(1.5f);
  EXPECT_NEAR(Bottom(c), kFloorTop, 0.03f);
}

TEST_F(OneWayPlatformTest, DropThroughOnSolidGroundDoesNothing) {
  GameObject& c = Build({5.0f, kFloorTop + kCharacterHalfHeight});
  Seconds(0.5f);
  physics().DropThrough(Body(c));
  Seconds(1.0f);
  EXPECT_NEAR(Bottom(c), kFloorTop, 0.03f);
  EXPECT_FALSE(physics().IsDroppingThrough(Body(c)));
}

TEST_F(OneWayPlatformTest, WalkingUnderThePlatformPassesThroughItsSide) {
  scene.BeginBuild();
  Floor();
  Platform(kFloorTop + 0.8f, 1.0f, 4.0f);  // low enough to hit the body's middle
  GameObject& c = Character({-1.0f, kFloorTop + kCharacterHalfHeight});
  scene.EndBuild();
  Seconds(0.5f);
  for (int i = 0; i < 100; ++i) {
    c.SetPosition(c.position() + Vec2{0.05f, 0.0f});  // walking moves the object, not the body
    scene.Tick(0.02f);
  }
  EXPECT_NEAR(c.position().x, 4.0f, 0.01f);
  EXPECT_NEAR(Bottom(c), kFloorTop, 0.03f);
}

}  // namespace
}  // namespace physics_test
