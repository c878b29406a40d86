/*
 * Checks how jumping characters, falling drops, mobs and trigger areas behave when the physics is
 * run for a few simulated seconds. Most tests place their objects between BeginBuild and EndBuild,
 * let time pass, then compare resting heights with the floor or platform top, or count the events
 * a ContactLog has gathered. Stay events are expected at 50 per simulated second, which is where
 * exact counts such as 150 come from. The sleeping tests mostly start from a drop already at rest
 * and add or move objects around it, since a sleeping body must still be felt by triggers without
 * being woken for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "physics_test_scene.h"

namespace physics_test {
namespace {

using engine::Rigidbody2D;

class JumpTest : public PhysicsSceneTest {};

TEST_F(JumpTest, ImpulseOfTwelveLiftsTheCharacterAboutThreeUnits) {
  scene.BeginBuild();
  Floor();
  GameObject& c = Character({0.0f, kFloorTop + kCharacterHalfHeight});
  scene.EndBuild();
  // Lets the character settle, so that start is its true resting height.
  Seconds(0.5f);
  const float start = c.position().y;
  // Any leftover velocity would add to the impulse and change the height reached.
  Body(c).SetVelocity({0.0f, 0.0f});
  Body(c).AddImpulse({0.0f, 12.0f});
  float top = start;
  // 100 ticks of 0.02 are 2 seconds, enough to rise and come back down. The peak falls somewhere
  // in between, so the height is sampled after every tick.
  for (int i = 0; i < 100; ++i) {
    scene.Tick(0.02f);
    top = std::max(top, c.position().y);
  }
  EXPECT_GE(top - start, 2.5f);
  EXPECT_LE(top - start, 3.5f);
  EXPECT_NEAR(c.position().y, start, 0.03f);  // and back on the floor
}

class DropTest : public PhysicsSceneTest {};

TEST_F(DropTest, DropsPassThroughEachOtherAndRestOnTheFloor) {
  scene.BeginBuild();
  Floor();
  std::vector<GameObject*> drops;
  // The drops start at heights from -2.0 to -1.1, only 0.1 apart, so with a radius of 0.2 they
  // overlap from the start. If they collided they would pile up or push each other sideways.
  for (int i = 0; i < 10; ++i) drops.push_back(&Drop({5.0f, -2.0f + 0.1f * static_cast<float>(i)}));
  scene.EndBuild();
  Seconds(2.0f);
  for (GameObject* d : drops) {
    EXPECT_NEAR(d->position().y, kFloorTop + 0.2f, 0.02f);
    EXPECT_NEAR(d->position().x, 5.0f, 0.01f);  // nothing pushed it aside
  }
}

TEST_F(DropTest, DropsLandOnPlatformsFromAbove) {
  scene.BeginBuild();
  Floor();
  Platform();
  // Both drops start at the same height; only x differs. The one at 6 is past the platform's edge
  // and has to reach the floor.
  GameObject& on_platform = Drop({0.0f, 1.0f});
  GameObject& beside = Drop({6.0f, 1.0f});
  scene.EndBuild();
  Seconds(2.0f);
  EXPECT_NEAR(on_platform.position().y, kPlatformTop + 0.2f, 0.02f);
  EXPECT_NEAR(beside.position().y, kFloorTop + 0.2f, 0.02f);
}

TEST_F(DropTest, TossedDropRisesThroughThePlatformAndLandsOnIt) {
  scene.BeginBuild();
  Floor();
  Platform();
  GameObject& drop = Drop({0.0f, kFloorTop + 0.2f});
  scene.EndBuild();
  // The drop lies under the platform here, so the impulse has to carry it up through the platform
  // before it can land on top.
  Seconds(0.2f);
  Body(drop).AddImpulse({0.0f, 12.0f});
  Seconds(2.0f);
  EXPECT_NEAR(drop.position().y, kPlatformTop + 0.2f, 0.02f);
}

TEST_F(DropTest, DropsFallThroughTheCharacterButItsPickUpAreaFeelsThem) {
  scene.BeginBuild();
  Floor();
  GameObject& c = Character({0.0f, kFloorTop + kCharacterHalfHeight});
  GameObject& pick = scene.CreateObject("PickUp", &c);
  // A child of the character with a trigger on its own layer: it reports the drop while the
  // character's body lets the same drop through.
  auto& area = pick.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 1.2f});
  area.SetIsTrigger(true);
  area.SetLayer(PhysicsLayer::Trigger);
  auto& pick_log = pick.AddComponent<ContactLog>();
  GameObject& drop = Drop({0.0f, 2.0f}, "Coin");
  auto& drop_log = drop.AddComponent<ContactLog>();
  scene.EndBuild();
  Seconds(2.0f);
  EXPECT_NEAR(drop.position().y, kFloorTop + 0.2f, 0.02f);  // through the body, onto the floor
  EXPECT_EQ(drop_log.Count("collision-enter", "Player"), 0);
  EXPECT_EQ(drop_log.Count("collision-enter", "Floor"), 1);
  EXPECT_EQ(pick_log.Count("trigger-enter", "Coin"), 1);
  // The drop comes to rest inside the area, so it enters once and does not leave.
  EXPECT_EQ(pick_log.Count("trigger-exit", "Coin"), 0);
  EXPECT_GT(pick_log.Count("trigger-stay", "Coin"), 50);
}

TEST_F(DropTest, DropsAsleepOnAPlatformFallWhenItGoes) {
  scene.BeginBuild();
  Floor();
  GameObject& platform = Platform();
  GameObject& drop = Drop({0.0f, 0.0f});
  GameObject& other = Drop({1.0f, 0.0f});
  scene.EndBuild();
  Seconds(2.0f);
  // The case is only worth testing if the drop is asleep: a sleeping body is not simulated, so
  // losing its support has to wake it.
  ASSERT_FALSE(Body(drop).IsAwake());
  platform.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  Seconds(1.0f);
  EXPECT_NEAR(drop.position().y, kFloorTop + 0.2f, 0.02f);
  platform.GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
  // Puts the second drop back above the platform, now solid again, to try the other way of losing
  // support: removing the whole object.
  Body(other).Teleport({1.0f, 0.0f});
  Seconds(2.0f);
  ASSERT_NEAR(other.position().y, kPlatformTop + 0.2f, 0.02f);
  platform.Remove();
  Seconds(1.0f);
  EXPECT_NEAR(other.position().y, kFloorTop + 0.2f, 0.02f);
}

TEST_F(DropTest, LayerChangeAppliesToDropsAlreadyLyingThere) {
  scene.BeginBuild();
  Floor();
  GameObject& a = Drop({5.0f, kFloorTop + 0.2f}, "A");
  GameObject& b = Drop({5.1f, kFloorTop + 0.2f}, "B");
  scene.EndBuild();
  Seconds(2.0f);  // asleep, one inside the other
  // Still exactly as far apart as they were placed, so any later separation comes from the layer
  // change.
  ASSERT_NEAR(b.position().x - a.position().x, 0.1f, 1e-3f);
  // Both drops are asleep and already overlapping, so the new rule has to reach existing pairs and
  // not only bodies that meet later.
  physics().SetLayerCollision(PhysicsLayer::Drop, PhysicsLayer::Drop, true);
  Seconds(1.0f);
  EXPECT_GT(b.position().x - a.position().x, 0.35f);  // pushed apart: two radii, nearly
}

TEST_F(DropTest, MobsPassThroughEachOther) {
  scene.BeginBuild();
  Floor();
  std::vector<GameObject*> mobs;
  for (int i = 0; i < 2; ++i) {
    GameObject& mob = scene.CreateObject("Mob");
    mobs.push_back(&mob);
    // One mob starts 1.5 above the other at the same x. Both must end with their centre half a
    // unit above the floor, so they stand inside each other.
    mob.SetPosition({0.0f, -3.0f + 1.5f * static_cast<float>(i)});
    // Without this the box could tip over, and its centre would no longer rest at half its height.
    mob.AddComponent<Rigidbody2D>().SetFixedRotation(true);
    mob.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 1.0f}).SetLayer(PhysicsLayer::Mob);
  }
  scene.EndBuild();
  Seconds(2.0f);
  for (GameObject* mob : mobs) EXPECT_NEAR(mob->position().y, kFloorTop + 0.5f, 0.02f);
}

TEST_F(DropTest, AMobsTouchFeelsOnlyTheCharactersBody) {
  scene.BeginBuild();
  Floor();
  Drop({0.0f, kFloorTop + 0.2f});
  Character({0.0f, kFloorTop + kCharacterHalfHeight});
  GameObject& other_mob = scene.CreateObject("Mob");
  other_mob.SetPosition({0.0f, kFloorTop + 0.5f});
  other_mob.AddComponent<Rigidbody2D>().SetFixedRotation(true);
  other_mob.AddComponent<engine::BoxCollider2D>(Vec2{0.7f, 1.0f}).SetLayer(PhysicsLayer::Mob);
  Zone({0.0f, kFloorTop + 0.5f}, {0.3f, 0.3f}, "Area");
  GameObject& touch = scene.CreateObject("Touch");
  touch.SetPosition({0.0f, kFloorTop + 0.4f});
  // A trigger is not held up by the floor, so with gravity the area would fall away from the
  // objects it should overlap.
  touch.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
  // Half a unit tall each way from 0.4 above the floor, the box reaches 0.1 into it. It therefore
  // overlaps the floor, the drop, the other mob and the zone as well as the character.
  auto& box = touch.AddComponent<engine::BoxCollider2D>(Vec2{2.0f, 1.0f});
  box.SetIsTrigger(true);
  box.SetLayer(PhysicsLayer::MobAttack);
  auto& log = touch.AddComponent<ContactLog>();
  scene.EndBuild();
  Seconds(1.0f);
  // Needed beside the next check, which would also hold if nothing had been felt at all.
  EXPECT_GT(log.Count("trigger-stay", "Player"), 0);
  EXPECT_EQ(log.Count("trigger-stay"), log.Count("trigger-stay", "Player"));
}

class SleepingTest : public PhysicsSceneTest {
 protected:
  // A drop that has come to rest and fallen asleep.
  GameObject& SleepingDrop() {
    scene.BeginBuild();
    Floor();
    GameObject& drop = Drop({0.0f, -3.0f});
    scene.EndBuild();
    Seconds(3.0f);
    // An EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_FALSE(Body(drop).IsAwake());
    return drop;
  }
};

TEST_F(SleepingTest, ZoneAppearingOverASleepingDropReportsEveryStep) {
  SleepingDrop();
  GameObject& zone = Zone({0.0f, -3.6f}, {1.0f, 1.0f});
  auto& log = zone.AddComponent<ContactLog>();
  Seconds(3.0f);  // long enough for the drop to fall asleep again
  EXPECT_EQ(log.Count("trigger-enter", "Drop"), 1);
  // 3 seconds at 50 a second: no step goes unreported, even once the drop is asleep again.
  EXPECT_EQ(log.Count("trigger-stay", "Drop"), 150);
  EXPECT_EQ(log.Count("trigger-exit"), 0);
}

TEST_F(SleepingTest, AreaBodyMovedOntoASleepingDropFeelsIt) {
  GameObject& drop = SleepingDrop();
  // An attack area: a dynamic body without gravity, away from the drop at first.
  GameObject& area = scene.CreateObject("Area");
  area.SetPosition({5.0f, -3.0f});
  area.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
  auto& box = area.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 1.0f});
  box.SetIsTrigger(true);
  box.SetLayer(PhysicsLayer::Trigger);
  auto& log = area.AddComponent<ContactLog>();
  Seconds(1.0f);
  EXPECT_TRUE(Body(area).IsAwake());  // it carries a trigger: it never sleeps
  EXPECT_EQ(log.entries.size(), 0u);
  // Moved by setting the object's position, with no velocity, so the overlap appears at once over
  // a drop that is not moving.
  area.SetPosition({0.0f, -3.4f});
  Seconds(1.0f);
  EXPECT_EQ(log.Count("trigger-enter", "Drop"), 1);
  EXPECT_EQ(log.Count("trigger-stay", "Drop"), 50);
  area.SetPosition({5.0f, -3.0f});
  Frames(2);
  EXPECT_EQ(log.Count("trigger-exit", "Drop"), 1);
  EXPECT_NEAR(drop.position().y, kFloorTop + 0.2f, 0.02f);
}

TEST_F(SleepingTest, AMobWalkedByHandOverASleepingDropLeavesItAsleepAndFeelsIt) {
  GameObject& drop = SleepingDrop();
  // A mob: a solid body that drops pass through, carrying its attack area as a child.
  GameObject& mob = scene.CreateObject("Mob");
  mob.SetPosition({-3.0f, kFloorTop + 0.5f});
  mob.AddComponent<Rigidbody2D>().SetFixedRotation(true);
  mob.AddComponent<engine::CapsuleCollider2D>(Vec2{0.7f, 1.0f}).SetLayer(PhysicsLayer::Mob);
  GameObject& area = scene.CreateObject("attack", &mob);
  auto& box = area.AddComponent<engine::BoxCollider2D>(Vec2{0.56f, 0.8f});
  box.SetIsTrigger(true);
  box.SetLayer(PhysicsLayer::Trigger);
  auto& log = area.AddComponent<ContactLog>();
  bool woken = false;
  for (int frame = 0; frame < 180; ++frame) {
    // 180 frames of 2/60 make 6 units, so the mob walks from -3 to 3 and passes the drop at 0
    // halfway.
    mob.SetPosition(mob.position() + Vec2{2.0f / 60.0f, 0.0f});
    Frames(1);
    // Gathered on every frame, because a drop woken in passing could be asleep again by the end.
    woken = woken || Body(drop).IsAwake();
  }
  EXPECT_FALSE(woken);
  EXPECT_EQ(log.Count("trigger-enter", "Drop"), 1);
  // The area is 0.56 wide and the drop 0.4, so they overlap for about 0.96 units, or some 29
  // frames, well clear of the 10 asked for.
  EXPECT_GT(log.Count("trigger-stay", "Drop"), 10);
  EXPECT_EQ(log.Count("trigger-exit", "Drop"), 1);
}

TEST_F(SleepingTest, StaticZoneMovedAwayFromASleepingDropEnds) {
  SleepingDrop();
  GameObject& zone = Zone({0.0f, -3.6f}, {1.0f, 1.0f});
  auto& log = zone.AddComponent<ContactLog>();
  Seconds(2.0f);
  // The zone is static and the drop asleep, so neither moves by itself; the exit has to come from
  // this change of position.
  zone.SetPosition({6.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(log.Count("trigger-exit", "Drop"), 1);
}

// Builds its own scene without a drop. The character must stay awake, and its ground sensor must
// report the floor 250 times in 5 seconds with no exit, although nothing moves.
TEST_F(SleepingTest, CharacterStandingStillKeepsFeelingTheGround) {
  scene.BeginBuild();
  Floor();
  GameObject& c = Character({0.0f, kFloorTop + kCharacterHalfHeight});
  auto& sensor_log = c.FindChild("GroundSensor")->AddComponent<ContactLog>();
  scene.EndBuild();
  Seconds(5.0f);
  EXPECT_TRUE(Body(c).IsAwake());
  EXPECT_EQ(sensor_log.Count("trigger-stay", "Floor"), 250);
  EXPECT_EQ(sensor_log.Count("trigger-exit"), 0);
}

}  // namespace
}  // namespace physics_test
