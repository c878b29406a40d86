/*
 * Runs bodies of type Particle through falls, tosses, walks, trigger areas and queries, and holds
 * them to what a Box2D body of the same shape does. The comparing tests put a Dynamic twin and a
 * Particle twin on the same spot in one scene, give both the same input and compare them as they
 * move or once they have come to rest. The other tests check one promise at a time: particles do
 * not push each other, they sleep at a fixed gap above what carries them, and they wake when that
 * support goes. Scenes are built between BeginBuild and EndBuild, and the bodies are read after
 * stepping with Frames or Seconds. The gap at rest is 0.015, so a 0.4 box lies with its middle
 * 0.215 above a surface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "physics_test_scene.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::Rigidbody2D;

// A drop as the field makes it: a 0.4 box with friction 1 that does not turn, on the Drop layer.
class ParticleTest : public PhysicsSceneTest {
 protected:
  // Builds the same object for either body type, so that twins made by it differ in nothing but
  // the type. Fixed rotation matters for the Box2D twin: a box that tumbled on landing would come
  // to rest somewhere else.
  GameObject& Box(Vec2 at, BodyType type, std::string name = "Box") {
    GameObject& box = scene.CreateObject(std::move(name));
    box.SetPosition(at);
    auto& body = box.AddComponent<Rigidbody2D>();
    body.SetBodyType(type);
    body.SetFixedRotation(true);
    auto& collider = box.AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.4f});
    collider.SetLayer(PhysicsLayer::Drop);
    collider.SetFriction(1.0f);
    return box;
  }
  GameObject& Particle(Vec2 at, std::string name = "Particle") { return Box(at, BodyType::Particle, std::move(name)); }

  // inner_x is the face that looks at the field, and side is 1 or -1, pointing away from it. The
  // wall is 1 wide, so its middle lies half a unit further out: Wall(10, 1) is centred at 10.5 and
  // covers 10 to 11, Wall(-10, -1) covers -11 to -10.
  GameObject& Wall(float inner_x, float side) {
    GameObject& wall = scene.CreateObject("Wall");
    wall.SetPosition({inner_x + side * 0.5f, 0.0f});
    wall.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 20.0f}).SetLayer(PhysicsLayer::Wall);
    return wall;
  }
};

// A toss from a mob's or a boss's spot: where a Box2D box and a particle end up must agree.
struct Toss {
  const char* name;
  Vec2 from;
  Vec2 impulse;
  bool platform;
};

class ParticleTossTest : public ParticleTest, public ::testing::WithParamInterface<Toss> {};

// Both twins start on the same spot, so the comparison also leans on drops not pushing each other.
// It has two parts: step by step while in the air, then only the resting place, because the
// landing itself may differ for a few steps.
TEST_P(ParticleTossTest, FliesAsABox2DBodyAndRestsWhereItDoes) {
  const Toss& toss = GetParam();
  scene.BeginBuild();
  Floor();
  if (toss.platform) Platform();
  GameObject& box = Box(toss.from, BodyType::Dynamic, "Box2D");
  GameObject& particle = Particle(toss.from);
  scene.EndBuild();
  Body(box).AddImpulse(toss.impulse);
  Body(particle).AddImpulse(toss.impulse);
  // An impulse must show in the velocity at once, before a step has run.
  EXPECT_FLOAT_EQ(Body(particle).velocity().x, Body(box).velocity().x);
  EXPECT_FLOAT_EQ(Body(particle).velocity().y, Body(box).velocity().y);
  // In the air, step for step the same position; a box bottom 0.1 above anything counts as air.
  const float floor_clear = kFloorTop + 0.2f + 0.1f;
  // Counts the steps that were really compared, for the check after the loop.
  int flown = 0;
  for (int step = 0; step < 300; ++step) {
    Frames(1);
    const Vec2 b = box.position();
    // Only a falling box can land on the platform, so the way up through it is still compared. The
    // window is the platform with 0.1 to spare round the box: 3 + 0.2 + 0.1 = 3.3 sideways, 0.3
    // above the top, and below it 0.2 of thickness + 0.2 of half box + 0.1 = 0.5.
    const bool near_platform = toss.platform && Body(box).velocity().y < 0.0f && std::fabs(b.x) < 3.3f &&
                               b.y < kPlatformTop + 0.3f && b.y > kPlatformTop - 0.5f;
    // The check comes after the step, which lets a toss start from the floor. From kFloorTop +
    // 0.215 with an impulse of 12, the first step climbs (12 - 0.44) × 0.02 = 0.23, to about 0.446
    // above the floor, which is past the limit of 0.3.
    if (b.y < floor_clear || near_platform) break;
    // The same floats in open air; beside a platform Box2D's passing contact may move the last bit.
    ASSERT_NEAR(particle.position().x, b.x, toss.platform ? 1e-5f : 0.0f) << "step " << step;
    ASSERT_NEAR(particle.position().y, b.y, toss.platform ? 1e-5f : 0.0f) << "step " << step;
    ++flown;
  }
  // Without this, a toss that broke out of the loop on its first step would pass with nothing
  // compared.
  EXPECT_GT(flown, 5);
  // Long enough for both to land, slide to a stop and fall asleep.
  Seconds(3.0f);
  EXPECT_NEAR(particle.position().y, box.position().y, 0.002f);
  // Looser than the height, since x also holds whatever each body slid on the ground before
  // friction stopped it.
  EXPECT_NEAR(particle.position().x, box.position().x, 0.05f);
  EXPECT_FALSE(Body(particle).IsAwake());
  // Compared exactly: a sleeping particle must hold no leftover speed, however small.
  EXPECT_EQ(Body(particle).velocity(), (Vec2{0.0f, 0.0f}));
}

// The platform cases depend on their numbers. An impulse of 12 from the floor climbs about 3.15,
// to a middle near -0.43, which clears the -0.8 needed to come down on the platform. From x 2.5 at
// 3 units a second, the box is past 3.2 after about 0.23 s, still in the air, so it misses the
// platform and falls to the floor.
INSTANTIATE_TEST_SUITE_P(
    Tosses, ParticleTossTest,
    ::testing::Values(Toss{"FieldStraightUp", {5.0f, -3.0f}, {0.0f, 5.0f}, false},
                      Toss{"FieldLeft", {5.0f, -3.0f}, {-1.0f, 5.0f}, false},
                      Toss{"FieldRight", {-5.0f, -3.0f}, {1.0f, 5.0f}, false},
                      Toss{"BossWide", {6.0f, -2.0f}, {-5.0f, 7.0f}, false},
                      Toss{"FromAPlatform", {1.0f, -0.5f}, {0.7f, 5.0f}, true},
                      Toss{"UpThroughAPlatformOntoIt", {0.0f, kFloorTop + 0.215f}, {0.3f, 12.0f}, true},
                      Toss{"OffAPlatformOntoTheFloor", {2.5f, -0.5f}, {3.0f, 5.0f}, true}),
    [](const ::testing::TestParamInfo<Toss>& case_info) { return std::string(case_info.param.name); });

// Everything starts on one point, the worst case for bodies that collide with each other: any push
// between two of them would spread the heap.
TEST_F(ParticleTest, HundredsThrownFromOnePointNeverPushEachOther) {
  scene.BeginBuild();
  Floor();
  std::vector<GameObject*> particles;
  for (int i = 0; i < 600; ++i) particles.push_back(&Particle({2.0f, -2.0f}));
  scene.EndBuild();
  Seconds(3.0f);
  for (GameObject* p : particles) {
    // Exact equality is meant. The same start and the same steps must give the same floats, so the
    // smallest push would show.
    EXPECT_EQ(p->position(), particles.front()->position());
  }
  EXPECT_NEAR(particles.front()->position().y, kFloorTop + 0.2f + 0.015f, 1e-4f);
  EXPECT_EQ(physics().AwakeBodyCount(), 0u);
  EXPECT_EQ(physics().BodyCount(), 1u + 600u);  // the floor's own body and the particles
  // Zero although 600 particles lie on the floor: resting on something does not make a particle
  // count as a contact here.
  EXPECT_EQ(physics().ContactCount(), 0u);
}

TEST_F(ParticleTest, AtRestItStaysPutStepAfterStep) {
  scene.BeginBuild();
  Floor();
  GameObject& p = Particle({0.0f, -3.0f});
  scene.EndBuild();
  Seconds(1.0f);
  ASSERT_FALSE(Body(p).IsAwake());
  // Taken once the particle sleeps and compared exactly after 250 more steps, so that even a creep
  // in the last bit fails.
  const Vec2 rest = p.position();
  Seconds(5.0f);
  EXPECT_EQ(p.position(), rest);
  EXPECT_FALSE(Body(p).IsAwake());
}

// The gap of 0.015 is kept sideways too. On the right the middle stops at 10 - 0.2 - 0.015 =
// 9.785, and the left is its mirror image. Both sides are run so that a mistake in the sign of the
// direction shows.
TEST_F(ParticleTest, WallsStopItAGapShortOnEitherSide) {
  scene.BeginBuild();
  Floor();
  Wall(10.0f, 1.0f);
  Wall(-10.0f, -1.0f);
  GameObject& right = Particle({9.0f, -2.0f}, "Right");
  GameObject& left = Particle({-9.0f, -2.0f}, "Left");
  scene.EndBuild();
  Body(right).AddImpulse({5.0f, 7.0f});
  Body(left).AddImpulse({-5.0f, 7.0f});
  Seconds(3.0f);
  EXPECT_NEAR(right.position().x, 10.0f - 0.2f - 0.015f, 1e-4f);
  EXPECT_NEAR(left.position().x, -10.0f + 0.2f + 0.015f, 1e-4f);
  EXPECT_NEAR(right.position().y, kFloorTop + 0.215f, 1e-4f);
  EXPECT_NEAR(left.position().y, kFloorTop + 0.215f, 1e-4f);
}

// Takes the support away in three ways, one after the other: collider switched off, platform
// moved, platform removed. Each time the particle on it is asleep or resting, so the change to the
// platform has to set it falling again.
TEST_F(ParticleTest, ItFallsWhenWhatCarriesItGoes) {
  scene.BeginBuild();
  Floor();
  GameObject& platform = Platform();
  GameObject& a = Particle({0.0f, 0.0f}, "A");
  GameObject& b = Particle({1.0f, 0.0f}, "B");
  scene.EndBuild();
  Seconds(2.0f);
  ASSERT_NEAR(a.position().y, kPlatformTop + 0.215f, 1e-4f);
  ASSERT_FALSE(Body(a).IsAwake());
  platform.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  Seconds(1.0f);
  EXPECT_NEAR(a.position().y, kFloorTop + 0.215f, 1e-4f);
  platform.GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
  // B fell to the floor together with A, so it is put back above the platform, which is solid
  // again. A stays on the floor from here on.
  Body(b).Teleport({1.0f, 0.0f});
  Seconds(2.0f);
  ASSERT_NEAR(b.position().y, kPlatformTop + 0.215f, 1e-4f);
  platform.SetPosition({0.0f, -2.0f});  // the platform moved by hand: lower
  Seconds(1.0f);
  // SetPosition places the platform's middle, so its top is at -2 + 0.1 = -1.9 and B comes to rest
  // at -1.685.
  EXPECT_NEAR(b.position().y, -2.0f + kPlatformThickness * 0.5f + 0.215f, 1e-4f);
  platform.Remove();
  Seconds(1.0f);
  EXPECT_NEAR(b.position().y, kFloorTop + 0.215f, 1e-4f);
}

// What carries it stops being solid for it, in place.
struct Unmade {
  const char* name;
  // A plain function pointer, which is enough because the lambdas below capture nothing.
  void (*unmake)(engine::BoxCollider2D&);
};

class ParticleUnmadeTest : public ParticleTest, public ::testing::WithParamInterface<Unmade> {};

// Unlike switching the collider off or moving it, these changes leave it enabled and in the same
// place. The sleeping particle must still notice that it no longer blocks it.
TEST_P(ParticleUnmadeTest, ItFallsWhenWhatCarriesItStopsBeingSolidForIt) {
  scene.BeginBuild();
  Floor();
  GameObject& platform = Platform();
  GameObject& p = Particle({0.0f, 0.0f});
  scene.EndBuild();
  Seconds(2.0f);
  ASSERT_NEAR(p.position().y, kPlatformTop + 0.215f, 1e-4f);
  ASSERT_FALSE(Body(p).IsAwake());
  GetParam().unmake(*platform.GetComponent<engine::BoxCollider2D>());
  Seconds(1.0f);
  EXPECT_NEAR(p.position().y, kFloorTop + 0.215f, 1e-4f);
}

// The second way works through the layers: a drop passes through what is on the Mob layer, so the
// platform stays solid for others but no longer for the particle.
INSTANTIATE_TEST_SUITE_P(
    Ways, ParticleUnmadeTest,
    ::testing::Values(Unmade{"made_a_trigger", [](engine::BoxCollider2D& c) { c.SetIsTrigger(true); }},
                      Unmade{"put_on_a_layer_drops_pass", [](engine::BoxCollider2D& c) { c.SetLayer(PhysicsLayer::Mob); }}),
    [](const ::testing::TestParamInfo<Unmade>& i) { return std::string(i.param.name); });

// A position written to the object, not to the body, must wake the particle and become the new
// start of its fall. One step from rest falls 22 × 0.02² = 0.0088, enough to be below 0, while x
// must stay exactly 4.
TEST_F(ParticleTest, MovedByHandAtRestItFallsFromThere) {
  scene.BeginBuild();
  Floor();
  GameObject& p = Particle({0.0f, -3.0f});
  scene.EndBuild();
  Seconds(1.0f);
  ASSERT_FALSE(Body(p).IsAwake());
  p.SetPosition({4.0f, 0.0f});
  Frames(1);
  EXPECT_TRUE(Body(p).IsAwake());
  EXPECT_LT(p.position().y, 0.0f);
  EXPECT_EQ(p.position().x, 4.0f);
  Seconds(2.0f);
  EXPECT_NEAR(p.position().y, kFloorTop + 0.215f, 1e-4f);
  EXPECT_EQ(p.position().x, 4.0f);
}

TEST_F(ParticleTest, InsideTheFloorItDoesNotFallThrough) {
  scene.BeginBuild();
  Floor();
  GameObject& p = Particle({0.0f, kFloorTop + 0.1f});  // its bottom 0.1 under the floor's top
  scene.EndBuild();
  Seconds(2.0f);
  // The floor is 1 thick, so this bound is its underside. The test leaves open whether the
  // particle is pushed out or stays where it is, as long as it does not sink through.
  EXPECT_GT(p.position().y, kFloorTop - 1.0f);
}

// A step of 2 units is far more than the platform's 0.2 plus the box's 0.4, so a check of the end
// position alone could miss the platform. The path between two steps has to be tested as well.
TEST_F(ParticleTest, FastFallsStopOnAThinPlatform) {
  scene.BeginBuild();
  Floor();
  Platform();
  GameObject& p = Particle({0.0f, 30.0f});
  scene.EndBuild();
  Body(p).SetVelocity({0.0f, -200.0f});  // Box2D's speed limit holds it to 2 units a step
  Seconds(3.0f);
  EXPECT_NEAR(p.position().y, kPlatformTop + 0.215f, 1e-4f);
}

// The area is a child of the character and moves with its body, as a pick-up range does. The test
// follows one coin from entering to leaving, then a second one that is removed while inside.
TEST_F(ParticleTest, APickUpAreaFeelsItOnceEnteredEveryStepAndAtTheEnd) {
  scene.BeginBuild();
  Floor();
  GameObject& c = Character({0.0f, kFloorTop + kCharacterHalfHeight});
  GameObject& pick = scene.CreateObject("PickUp", &c);
  auto& area = pick.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 1.2f});
  area.SetIsTrigger(true);
  area.SetLayer(PhysicsLayer::Trigger);
  auto& log = pick.AddComponent<ContactLog>();
  GameObject& coin = Particle({0.0f, 2.0f}, "Coin");
  GameObject& far = Particle({6.0f, 2.0f}, "Far");
  scene.EndBuild();
  Seconds(2.0f);
  EXPECT_NEAR(coin.position().y, kFloorTop + 0.215f, 1e-4f);  // through the character's body
  EXPECT_EQ(log.Count("trigger-enter", "Coin"), 1);
  const int stays = log.Count("trigger-stay", "Coin");
  // The area's top is at kFloorTop + 1.2 = -2.6, so the coin touches it once its middle is below
  // -2.4. Falling 4.4 units takes about 0.63 s, or 32 of the 100 steps, which leaves nearly 70
  // stays.
  EXPECT_GT(stays, 50);
  EXPECT_EQ(log.Count("trigger-enter", "Far"), 0);
  Seconds(1.0f);  // at rest, still felt every step
  EXPECT_EQ(log.Count("trigger-stay", "Coin"), stays + 50);
  // Far has been lying at x 6 all along. One step after the jump, the area must have let go of
  // Coin and taken up Far.
  Body(c).Teleport({6.0f, kFloorTop + kCharacterHalfHeight});
  Frames(1);
  EXPECT_EQ(log.Count("trigger-exit", "Coin"), 1);
  EXPECT_EQ(log.Count("trigger-enter", "Far"), 1);
  // Removal while inside must still give the exit, exactly once, and no more stays after it.
  far.Remove();
  Frames(2);
  EXPECT_EQ(log.Count("trigger-exit", "Far"), 1);
  EXPECT_EQ(log.Count("trigger-stay", "Far"), 1);
}

// The particle lies inside the zone from the start, so an empty log can come only from the layers.
// Zone puts its collider on Trigger, and the test then changes that to MobAttack.
TEST_F(ParticleTest, AreasOnLayersThatDoNotMeetDropsFeelNothing) {
  scene.BeginBuild();
  Floor();
  Particle({0.0f, kFloorTop + 0.215f});
  GameObject& touch = Zone({0.0f, kFloorTop + 0.2f}, {2.0f, 1.0f}, "Touch");
  touch.GetComponent<engine::BoxCollider2D>()->SetLayer(PhysicsLayer::MobAttack);
  auto& log = touch.AddComponent<ContactLog>();
  scene.EndBuild();
  Seconds(1.0f);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ParticleTest, OverlapQueriesFindThem) {
  scene.BeginBuild();
  Floor();
  GameObject& near = Particle({1.0f, kFloorTop + 0.215f}, "Near");
  Particle({3.0f, kFloorTop + 0.215f}, "Far");
  scene.EndBuild();
  Seconds(0.5f);
  // Particles must be found by the same queries as other bodies, with the layer mask respected:
  // the circle on the Mob layer below covers the same particle and must find nothing.
  auto found = physics().OverlapBox({1.0f, kFloorTop + 0.5f}, {1.0f, 1.0f}, engine::LayerBit(PhysicsLayer::Drop));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->gameObject(), &near);
  EXPECT_TRUE(physics().OverlapCircle({1.0f, kFloorTop + 0.5f}, 0.5f, engine::LayerBit(PhysicsLayer::Mob)).empty());
}

// The type is changed in mid-flight, first to Particle and then back. The velocity has to be
// handed over both ways, and the second time it is read before a step has run.
TEST_F(ParticleTest, SwitchingTypeKeepsTheVelocityEitherWay) {
  scene.BeginBuild();
  Floor();
  GameObject& p = Box({0.0f, 2.0f}, BodyType::Dynamic);
  scene.EndBuild();
  Body(p).SetVelocity({1.0f, 3.0f});
  Body(p).SetBodyType(BodyType::Particle);
  Frames(1);
  EXPECT_NEAR(Body(p).velocity().x, 1.0f, 1e-6f);
  // One step of gravity has been taken off: 3 - 22 × 0.02 = 2.56.
  EXPECT_LT(Body(p).velocity().y, 3.0f);
  Body(p).SetBodyType(BodyType::Dynamic);
  EXPECT_NEAR(Body(p).velocity().x, 1.0f, 1e-6f);
  Seconds(3.0f);
  EXPECT_NEAR(p.position().y, kFloorTop + 0.2f, 0.02f);
}

// Goes through the ways of giving a body a number: impulse, velocity, force, teleport and the
// object's own position. Each bad value must be dropped whole, so that the particle simply falls
// to the floor under its start. Far tests a different case, a position that is finite but huge.
TEST_F(ParticleTest, BadNumbersNeverMoveItOffTheMap) {
  scene.BeginBuild();
  Floor();
  GameObject& p = Particle({0.0f, -3.0f});
  GameObject& far = Particle({1.0e30f, -3.0f}, "Far");
  scene.EndBuild();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Body(p).AddImpulse({nan, 1.0f});
  Body(p).SetVelocity({inf, 0.0f});
  Body(p).AddForce({0.0f, -inf});
  Body(p).Teleport({nan, nan});
  p.SetPosition({nan, 0.0f});
  Seconds(1.0f);
  EXPECT_NEAR(p.position().y, kFloorTop + 0.215f, 1e-4f);
  EXPECT_TRUE(std::isfinite(p.position().x));
  EXPECT_TRUE(std::isfinite(far.position().y)) << far.position().x << " " << far.position().y;
  // Wide enough to reach 1e30. Far has no floor under it and may have fallen 22 × 0.02² × 50 × 51
  // / 2 = 11.22 in the second, to about -14.2, which is still inside a box 40 tall.
  auto found = physics().OverlapBox({0.0f, 0.0f}, {4.0e30f, 40.0f}, engine::LayerBit(PhysicsLayer::Drop));
  EXPECT_EQ(found.size(), 2u);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A mob as the field makes it: an upright capsule without friction, walked by MovePosition.
struct Walk {
  const char* name;
  Vec2 from;
  float speed;  // units a second; negative walks left
  // Box2D's corner pushes a capsule sliding off an edge further the slower it walks.
  float sideways;
};

class ParticleWalkTest : public ParticleTest, public ::testing::WithParamInterface<Walk> {
 protected:
  // Capsule, layer and friction are the same for both types, so the twins differ only in how they
  // are simulated. Without friction, the ground does not hold back the walk.
  GameObject& Mob(Vec2 at, BodyType type, std::string name) {
    GameObject& mob = scene.CreateObject(std::move(name));
    mob.SetPosition(at);
    auto& body = mob.AddComponent<Rigidbody2D>();
    body.SetBodyType(type);
    body.SetFixedRotation(true);
    auto& capsule = mob.AddComponent<engine::CapsuleCollider2D>(Vec2{0.7f, 1.0f});
    capsule.SetLayer(PhysicsLayer::Mob);
    capsule.SetFriction(0.0f);
    return mob;
  }
};

TEST_P(ParticleWalkTest, WalksAndFallsOffEdgesAsTheBox2DCapsuleDoes) {
  const Walk& walk = GetParam();
  scene.BeginBuild();
  Floor();
  Platform();
  GameObject& box2d = Mob(walk.from, BodyType::Dynamic, "Box2D");
  GameObject& particle = Mob(walk.from, BodyType::Particle, "Particle");
  scene.EndBuild();
  // Heights are collected and judged after the loop, because the twins may part for a few frames
  // as they leave an edge. The x position is held to its limit in each frame.
  float worst = 0.0f;
  // Four seconds at 60 frames a second. A fixed step is 0.02 s, so some frames run no step and the
  // walk must carry over them.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    for (GameObject* mob : {&box2d, &particle}) {
      Rigidbody2D& body = Body(*mob);
      if (body.velocity().x != 0.0f) body.SetVelocity({0.0f, body.velocity().y});  // as the mob's walk does
      // The first half second is for settling. Then 210 frames follow: at 2 units a second they
      // carry a mob 7 units, so one starting at x 1 passes the platform's edge at 3 and ends on
      // the floor.
      if (frame >= 30) body.MovePosition(mob->position() + Vec2{walk.speed / 60.0f, 0.0f});
    }
    Frames(1, 1.0f / 60.0f);
    worst = std::max(worst, std::fabs(particle.position().y - box2d.position().y));
    ASSERT_NEAR(particle.position().x, box2d.position().x, walk.sideways) << "frame " << frame;
  }
  EXPECT_LT(worst, 0.2f) << worst;  // off an edge, a little apart for a moment
  EXPECT_NEAR(particle.position().y, box2d.position().y, 0.001f);
}

// Starting heights are 0.1 above where the capsule's middle stands, so each mob first drops a
// little. The last case falls 2.5 units in about 0.48 s, lands as the walk begins, and then goes
// 5.25 units, so it too leaves the platform at x 3.
INSTANTIATE_TEST_SUITE_P(Walks, ParticleWalkTest,
                         ::testing::Values(Walk{"OnTheFloor", {-6.0f, kFloorTop + 0.6f}, 2.0f, 1e-3f},
                                           Walk{"OffThePlatformRight", {1.0f, kPlatformTop + 0.6f}, 2.0f, 0.02f},
                                           Walk{"OffThePlatformLeft", {-1.0f, kPlatformTop + 0.6f}, -2.0f, 0.02f},
                                           Walk{"FallingOntoThePlatform", {0.0f, 2.0f}, 1.5f, 0.02f}),
                         [](const ::testing::TestParamInfo<Walk>& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Where a trigger area sits against a particle capsule 0.7 wide and 1.0 tall standing on the floor.
struct Reach {
  const char* name;
  Vec2 area_center;
  bool felt;
};

class ParticleReachTest : public ParticleTest, public ::testing::WithParamInterface<Reach> {};

// A test by bounding box alone would also pass the areas at the side and on top. The corner case
// tells the two apart: it lies inside the bounds but outside the rounded end.
TEST_P(ParticleReachTest, AnAreaFeelsACapsuleByItsOwnShapeNotItsBounds) {
  const Reach& reach = GetParam();
  scene.BeginBuild();
  Floor();
  GameObject& mob = scene.CreateObject("Mob");
  // Half the height of 1.0, plus 0.005 of air, so the capsule starts just above the floor instead
  // of in it.
  mob.SetPosition({0.0f, kFloorTop + 0.505f});
  auto& body = mob.AddComponent<Rigidbody2D>();
  body.SetBodyType(BodyType::Particle);
  mob.AddComponent<engine::CapsuleCollider2D>(Vec2{0.7f, 1.0f}).SetLayer(PhysicsLayer::Mob);
  GameObject& area = Zone(reach.area_center, {0.1f, 0.1f}, "Area");
  auto& log = area.AddComponent<ContactLog>();
  scene.EndBuild();
  Seconds(0.5f);
  EXPECT_EQ(log.Count("trigger-stay", "Mob") > 0, reach.felt);
}

// The upper round end has its centre at kFloorTop + 0.655 and a radius of 0.35. The corner area's
// nearest point is 0.28 across and 0.265 up from there, about 0.386 away, so it is clear. The side
// area begins at 0.33, inside the half width of 0.35.
INSTANTIATE_TEST_SUITE_P(Reaches, ParticleReachTest,
                         ::testing::Values(Reach{"Middle", {0.0f, kFloorTop + 0.5f}, true},
                                           Reach{"SideOfTheStraightPart", {0.38f, kFloorTop + 0.5f}, true},
                                           Reach{"TopOfTheRoundEnd", {0.0f, kFloorTop + 1.04f}, true},
                                           Reach{"CornerOfItsBounds", {0.33f, kFloorTop + 0.97f}, false},
                                           Reach{"AwayToTheSide", {0.5f, kFloorTop + 0.5f}, false}),
                         [](const ::testing::TestParamInfo<Reach>& case_info) { return std::string(case_info.param.name); });

// Areas all round a body, some overlapping it, some just clear, some within a hair of its edge:
// a particle body is felt by exactly the areas that feel a Box2D body of the same shape in the
// same place.
struct Surround {
  const char* name;
  bool capsule;   // else a box
  Vec2 area;      // the areas' size
  float degrees;  // and their turn
};

class ParticleSurroundTest : public ParticleTest, public ::testing::WithParamInterface<Surround> {};

TEST_P(ParticleSurroundTest, TheAreasThatFeelABox2DBodyFeelAParticleInItsPlace) {
  const Surround& c = GetParam();
  const Vec2 at{0.3f, 0.7f};
  scene.BeginBuild();
  // Both subjects stand on the same spot, so each area is asked about both under the same
  // conditions.
  for (const auto& [type, name] : {std::pair{BodyType::Dynamic, "Box2D"}, std::pair{BodyType::Particle, "Particle"}}) {
    GameObject& subject = scene.CreateObject(name);
    subject.SetPosition(at);
    auto& body = subject.AddComponent<Rigidbody2D>();
    body.SetBodyType(type);
    // Without gravity the subjects stay where they were put, which the comparison needs, as there
    // is no floor.
    body.SetGravityScale(0.0f);
    body.SetFixedRotation(true);
    if (c.capsule) {
      subject.AddComponent<engine::CapsuleCollider2D>(Vec2{0.7f, 1.0f}).SetLayer(PhysicsLayer::Mob);
    } else {
      subject.AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.4f}).SetLayer(PhysicsLayer::Mob);
    }
  }
  std::vector<ContactLog*> logs;
  // Rays 15 degrees apart. The spacing along a ray grows with its number, so the areas do not form
  // rings: the first ray holds 92 of them, the last 74.
  constexpr int kAngles = 24;
  for (int a = 0; a < kAngles; ++a) {
    const float angle = 6.2831853f * static_cast<float>(a) / kAngles;
    // Out from the middle in uneven steps, so that some land within a hair of an edge.
    for (float r = 0.11f; r < 1.0f; r += 0.00973f + 0.0001f * static_cast<float>(a)) {
      GameObject& zone = Zone(at + Vec2{r * std::cos(angle), r * std::sin(angle)}, c.area);
      zone.SetLocalRotation(c.degrees);
      logs.push_back(&zone.AddComponent<ContactLog>());
    }
  }
  scene.EndBuild();
  Frames(2);
  int felt = 0;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const bool by_box2d = logs[i]->Count("trigger-enter", "Box2D") > 0;
    const bool by_particle = logs[i]->Count("trigger-enter", "Particle") > 0;
    // Stops at the first area that disagrees and prints its place, since one wrong edge could
    // otherwise fail for many areas.
    ASSERT_EQ(by_particle, by_box2d) << "area " << i << " at " << logs[i]->gameObject().position().x << ", "
                                     << logs[i]->gameObject().position().y;
    felt += by_box2d ? 1 : 0;
  }
  // Both outcomes must be well represented. If no area or every area felt the bodies, the
  // comparison above would pass without proving anything.
  EXPECT_GT(felt, 50);
  EXPECT_GT(static_cast<int>(logs.size()) - felt, 50);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ParticleSurroundTest,
                         ::testing::Values(Surround{"capsule_small_areas", true, {0.1f, 0.1f}, 0.0f},
                                           Surround{"capsule_wide_areas", true, {0.8f, 0.3f}, 0.0f},
                                           Surround{"capsule_turned_areas", true, {0.5f, 0.2f}, 30.0f},
                                           Surround{"box_small_areas", false, {0.1f, 0.1f}, 0.0f},
                                           Surround{"box_wide_areas", false, {0.8f, 0.3f}, 0.0f},
                                           Surround{"box_turned_areas", false, {0.5f, 0.2f}, 30.0f}),
                         [](const ::testing::TestParamInfo<Surround>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace physics_test
