/*
 * Tests Rigidbody2D and the colliders attached to it as a game object sees them. One group follows
 * position both ways between object and body: falling, moving by hand, MovePosition, and changes
 * to parents or children. Another covers velocity, mass, impulses, body types, and input that has
 * to be refused. The rest covers the world's queries, repeatable simulation and reloading a scene.
 * Most expected values are worked out from a fixed step of 0.02 s, with gravity of 22 units/s² or
 * with gravity turned off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "physics_test_scene.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::Rigidbody2D;

class RigidbodyTest : public PhysicsSceneTest {
 protected:
  // Two trigger zones 1.5 to the left and right of the origin, each writing down what it feels.
  struct Sides {
    ContactLog& left;
    ContactLog& right;
  };
  // Each zone is 1 wide, so they cover x -2 to -1 and 1 to 2, with a gap between. An area 0.5 wide
  // at -1.5 touches just the left one and, once mirrored, just the right one.
  Sides ZonesOnBothSides() {
    auto& left = Zone({-1.5f, 0.0f}, {1.0f, 1.0f}, "LeftZone").AddComponent<ContactLog>();
    auto& right = Zone({1.5f, 0.0f}, {1.0f, 1.0f}, "RightZone").AddComponent<ContactLog>();
    return {left, right};
  }
};

// The box sits under a moved parent, so writing the body's world position straight into the local
// one would be off by the folder's (2, 1).
TEST_F(RigidbodyTest, FallingBodyWritesItsObjectsPosition) {
  GameObject& folder = scene.CreateObject("Folder");
  folder.SetPosition({2.0f, 1.0f});
  GameObject& box = scene.CreateObject("Box", &folder);
  box.SetLocalPosition({0.0f, 0.0f});
  box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>();
  Seconds(0.5f);
  // 25 fixed steps of free fall at 22 units/s²: 22 × 0.02² × 25 × 26 / 2 = 2.86.
  EXPECT_NEAR(box.position().y, 1.0f - 2.86f, 1e-4f);
  EXPECT_FLOAT_EQ(box.position().x, 2.0f);
  EXPECT_NEAR(box.localPosition().y, -2.86f, 1e-4f);  // written through the parent
  EXPECT_FLOAT_EQ(Body(box).position().y, box.position().y);
}

// Covers two ways to jump. A position set on the object is picked up by the next step, while
// Teleport must show in the body and the object before a step runs.
TEST_F(RigidbodyTest, MovingTheObjectByHandTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject& box = scene.CreateObject("Box");
  auto& rb = box.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0.0f);
  rb.SetVelocity({1.0f, 0.0f});
  box.AddComponent<BoxCollider2D>();
  Frames(10);
  // Ten steps at 1 unit a second: 10 × 0.02 = 0.2.
  EXPECT_NEAR(box.position().x, 0.2f, 1e-4f);
  box.SetPosition({5.0f, 3.0f});
  Frames(1);
  // The step after the move starts from the new place and adds its usual 0.02, so the velocity has
  // survived the jump.
  EXPECT_NEAR(box.position().x, 5.02f, 1e-4f);
  EXPECT_NEAR(box.position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
  rb.Teleport({-1.0f, 0.0f});
  EXPECT_FLOAT_EQ(rb.position().x, -1.0f);
  EXPECT_FLOAT_EQ(box.position().x, -1.0f);
}

// A walk by hand at 60 frames a second over fixed steps of 0.02 s: some frames have no step, the
// body catches up with its object by a velocity in the next one.
TEST_F(RigidbodyTest, MovePositionCarriesTheBodyWhereItsObjectWasSentAndLeavesItsOwnMotion) {
  Floor();
  Platform(kPlatformTop, -3.0f, 3.0f);
  GameObject& walker = scene.CreateObject("Walker");
  walker.SetPosition({-2.0f, kPlatformTop + 0.5f});
  auto& rb = walker.AddComponent<Rigidbody2D>();
  rb.SetFixedRotation(true);
  auto& capsule = walker.AddComponent<engine::CapsuleCollider2D>(Vec2{0.7f, 1.0f});
  capsule.SetLayer(PhysicsLayer::Mob);
  capsule.SetFriction(0.0f);
  // A drop lying in the way: walkers and drops pass through each other, so it sleeps on.
  GameObject& drop = Drop({1.0f, kFloorTop + 0.2f});
  // Lets the walker settle on the platform and the drop fall asleep, since both states are the
  // starting point for the checks below.
  Seconds(2.0f);
  ASSERT_FALSE(Body(drop).IsAwake());
  const float standing_y = walker.position().y;
  EXPECT_NEAR(standing_y, kPlatformTop + 0.5f, 0.02f);

  constexpr float kFrame = 1.0f / 60.0f;
  const float step = 2.0f * kFrame;  // two units a second
  for (int frame = 0; frame < 60; ++frame) {
    // The target is worked out from the object's position, not the body's. On a frame without a
    // step the body lags behind, and a target taken from it would lose that frame's walk.
    const float sent = walker.position().x + step;
    rb.MovePosition({sent, walker.position().y});
    EXPECT_EQ(walker.position().x, sent) << "the object moves at once";
    Frames(1, kFrame);
    EXPECT_NEAR(walker.position().x, sent, 1e-5f) << "frame " << frame;
  }
  // 60 frames of 1/30 unit each make 2 units, from -2 to 0.
  EXPECT_NEAR(walker.position().x, 0.0f, 1e-4f);
  // A frame as long as a fixed step, so that a step is sure to run and the body can make up what
  // the last short frame may have left.
  Frames(1);
  EXPECT_NEAR(rb.position().x, 0.0f, 1e-4f) << "the body has caught up";
  EXPECT_NEAR(walker.position().y, standing_y, 1e-3f) << "still on the platform";
  EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-4f) << "the walk's speed is not left in the body";

  // Walked off the platform's end, it falls as any body does, and lands on the floor.
  for (int frame = 0; frame < 180; ++frame) {
    rb.MovePosition({walker.position().x + step, walker.position().y});
    Frames(1, kFrame);
    EXPECT_FALSE(Body(drop).IsAwake()) << "frame " << frame;
  }
  // Rolling off the edge adds a push of its own.
  EXPECT_GE(walker.position().x, 6.0f - 1e-3f);
  EXPECT_NEAR(walker.position().y, kFloorTop + 0.5f, 0.02f);

  // Farther than a step carries: a jump.
  rb.SetVelocity({0.0f, 0.0f});
  // Twelve units in one step would take 600 units a second, far above the 2 units a step that
  // Box2D allows. So the body is placed there directly, and no speed may be left behind.
  rb.MovePosition({-6.0f, walker.position().y});
  Frames(1);
  EXPECT_FLOAT_EQ(rb.position().x, -6.0f);
  EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-4f);
}

// The child's own position is not touched. The body must find its new place through the parent and
// arrive there in the next step, as a teleport would.
TEST_F(RigidbodyTest, MovingAParentCarriesAChildBody) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = scene.CreateObject("Area", &parent);
  child.SetLocalPosition({1.0f, 0.0f});
  child.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
  auto& box = child.AddComponent<BoxCollider2D>();
  box.SetIsTrigger(true);
  Frames(2);
  for (int i = 1; i <= 5; ++i) {
    parent.SetPosition({static_cast<float>(i), 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(child.position().x, static_cast<float>(i) + 1.0f);
    EXPECT_FLOAT_EQ(Body(child).position().x, static_cast<float>(i) + 1.0f);
  }
}

// The wall has no body in its parents, so nothing moves it. The child's collider finds the body on
// Root and falls with it: 2.86 units in half a second, hence the bound of -2.
TEST_F(RigidbodyTest, ColliderWithoutABodyIsStaticAndAChildColliderRidesTheNearestBody) {
  GameObject& wall = scene.CreateObject("Wall");
  auto& wall_box = wall.AddComponent<BoxCollider2D>();
  GameObject& root = scene.CreateObject("Root");
  root.SetPosition({5.0f, 0.0f});
  auto& rb = root.AddComponent<Rigidbody2D>();
  GameObject& child = scene.CreateObject("Child", &root);
  auto& child_box = child.AddComponent<BoxCollider2D>();
  Seconds(0.5f);
  EXPECT_EQ(wall_box.attachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(wall.position().y, 0.0f);
  EXPECT_EQ(child_box.attachedRigidbody(), &rb);
  EXPECT_LT(root.position().y, -2.0f);
  EXPECT_FLOAT_EQ(child.localPosition().y, 0.0f);  // carried, not simulated on its own
}

// Attack areas sit on the side the character faces; turning it (scale x -1) mirrors them.
TEST_F(RigidbodyTest, TurningTheObjectMirrorsChildCollidersToTheOtherSide) {
  scene.BeginBuild();
  auto [left_log, right_log] = ZonesOnBothSides();
  GameObject& hero = scene.CreateObject("Hero");
  hero.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
  GameObject& area = scene.CreateObject("AttackArea", &hero);
  area.SetLocalPosition({-1.5f, 0.0f});  // in front: the art faces left at scale +1
  area.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}).SetLayer(PhysicsLayer::Default);
  scene.EndBuild();
  Frames(3);
  // At x -1.5 the area covers -1.75 to -1.25, well inside the left zone. After the turn it covers
  // the same range on the right, so one exit and one enter are expected.
  EXPECT_EQ(left_log.Count("trigger-enter"), 1);
  EXPECT_EQ(right_log.Count("trigger-enter"), 0);
  hero.SetLocalScale({-1.0f, 1.0f});
  Frames(3);
  EXPECT_EQ(left_log.Count("trigger-exit"), 1);
  EXPECT_EQ(right_log.Count("trigger-enter"), 1);
}

// An area two objects below its body, carried from one side to the other by a change anywhere
// between them, while the body itself walks: the area must follow each.
struct InBodyMove {
  const char* name;
  // Run for Box2D and particle bodies alike, as both have to notice changes below them.
  BodyType type;
  void (*move)(GameObject& arm, GameObject& hand);
};

class AreaBelowTheBodyTest : public RigidbodyTest, public ::testing::WithParamInterface<InBodyMove> {};

// The hand's collider belongs to the hero's body two levels up. The arm between them has neither
// body nor collider, so a change to it has to be noticed without one.
TEST_P(AreaBelowTheBodyTest, FollowsAChangeBetweenItAndItsBody) {
  scene.BeginBuild();
  auto [left_log, right_log] = ZonesOnBothSides();
  GameObject& hero = scene.CreateObject("Hero");
  auto& body = hero.AddComponent<Rigidbody2D>();
  body.SetBodyType(GetParam().type);
  body.SetGravityScale(0.0f);
  GameObject& arm = scene.CreateObject("Arm", &hero);
  GameObject& hand = scene.CreateObject("Hand", &arm);
  hand.SetLocalPosition({-1.5f, 0.0f});
  hand.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}).SetLayer(PhysicsLayer::Default);
  scene.EndBuild();
  Frames(3);
  ASSERT_EQ(left_log.Count("trigger-enter"), 1);
  ASSERT_EQ(right_log.Count("trigger-enter"), 0);
  // The step of 0.01 is too short to leave the zone. An exit here would mean that plain walking
  // breaks off the area's contacts and starts them again.
  body.MovePosition({0.01f, 0.0f});  // walking alone leaves it where it is in the body
  Frames(3);
  ASSERT_EQ(left_log.Count("trigger-exit"), 0);
  GetParam().move(arm, hand);
  Frames(3);
  EXPECT_EQ(left_log.Count("trigger-exit"), 1);
  EXPECT_EQ(right_log.Count("trigger-enter"), 1);
}

// Each move takes the hand from -1.5 to 1.5 in the hero's space: moving the arm gives 3 - 1.5,
// turning it by 180 degrees or mirroring it flips the sign, and moving the hand sets 1.5 directly.
const InBodyMove kInBodyMoves[] = {
    {"box2d_arm_moved", BodyType::Dynamic, [](GameObject& arm, GameObject&) { arm.SetLocalPosition({3.0f, 0.0f}); }},
    {"box2d_arm_turned", BodyType::Dynamic, [](GameObject& arm, GameObject&) { arm.SetLocalRotation(180.0f); }},
    {"box2d_arm_mirrored", BodyType::Dynamic, [](GameObject& arm, GameObject&) { arm.SetLocalScale({-1.0f, 1.0f}); }},
    {"box2d_hand_moved", BodyType::Dynamic, [](GameObject&, GameObject& hand) { hand.SetLocalPosition({1.5f, 0.0f}); }},
    {"particle_arm_moved", BodyType::Particle, [](GameObject& arm, GameObject&) { arm.SetLocalPosition({3.0f, 0.0f}); }},
    {"particle_arm_mirrored", BodyType::Particle, [](GameObject& arm, GameObject&) { arm.SetLocalScale({-1.0f, 1.0f}); }},
    {"particle_hand_moved", BodyType::Particle, [](GameObject&, GameObject& hand) { hand.SetLocalPosition({1.5f, 0.0f}); }},
};

INSTANTIATE_TEST_SUITE_P(Moves, AreaBelowTheBodyTest, ::testing::ValuesIn(kInBodyMoves),
                         [](const ::testing::TestParamInfo<InBodyMove>& i) { return std::string(i.param.name); });

// The capsule looks the same mirrored, so a flip should leave its contact with the floor alone.
// Putting the collider in anew would write an exit into the log and change the sequence.
TEST_F(RigidbodyTest, MirroringASymmetricBodyKeepsItsContactsUnbroken) {
  scene.BeginBuild();
  Floor();
  GameObject& c = Character({0.0f, kFloorTop + kCharacterHalfHeight});
  auto& log = c.AddComponent<ContactLog>();
  scene.EndBuild();
  Seconds(0.5f);
  for (int i = 0; i < 10; ++i) {
    // Flips on each frame, starting with -1 and ending back at 1 after ten.
    c.SetLocalScale({i % 2 == 0 ? -1.0f : 1.0f, 1.0f});
    Frames(1);
  }
  EXPECT_EQ(log.Sequence(), "collision-enter");
  EXPECT_NEAR(Bottom(c), kFloorTop, 0.03f);
}

TEST_F(RigidbodyTest, MassSetsTheVelocityAnImpulseGives) {
  GameObject& box = scene.CreateObject("Box");
  auto& rb = box.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0.0f);
  rb.SetMass(2.0f);
  box.AddComponent<BoxCollider2D>(Vec2{3.0f, 3.0f});  // size does not change the mass
  // Impulse over mass: 4 / 2 = 2, and it must be readable before a step runs.
  rb.AddImpulse({0.0f, 4.0f});
  EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-5f);
  rb.AddForce({10.0f, 0.0f});  // one step: 10 / 2 × 0.02
  Frames(1);
  EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-5f);
  // A second step without a new AddForce must leave the velocity alone, because a force lasts for
  // one step.
  Frames(1);
  EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-5f);
}

// Inside a build, the calls have to be remembered and applied once the body is made. The impulse
// adds to the velocity set before it and does not replace it.
TEST_F(RigidbodyTest, VelocityAndImpulseGivenBeforeTheBodyExistsAreKept) {
  scene.BeginBuild();
  GameObject& box = scene.CreateObject("Box");
  auto& rb = box.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0.0f);
  box.AddComponent<BoxCollider2D>();
  rb.SetVelocity({1.0f, 0.0f});  // still being built: no body yet
  rb.AddImpulse({0.0f, 3.0f});
  scene.EndBuild();
  Frames(1);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
  EXPECT_NEAR(rb.velocity().y, 3.0f, 1e-5f);
}

// Gravity is left on here to show that a kinematic body ignores it: 50 steps × 0.02 × 1 = 1 unit
// up. An impulse must not change its velocity either.
TEST_F(RigidbodyTest, KinematicBodyMovesByItsVelocityOnly) {
  GameObject& lift = scene.CreateObject("Lift");
  auto& rb = lift.AddComponent<Rigidbody2D>();
  rb.SetBodyType(BodyType::Kinematic);
  rb.SetVelocity({0.0f, 1.0f});
  lift.AddComponent<BoxCollider2D>();
  Frames(50);
  EXPECT_NEAR(lift.position().y, 1.0f, 1e-4f);
  rb.AddImpulse({0.0f, 100.0f});
  EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-5f);
}

// Switching the body off does not remove the collider, which merely loses its body and stays put.
// Switching it on again must attach the same collider and let the box fall on.
TEST_F(RigidbodyTest, SwitchedOffBodyLeavesItsCollidersStaticUntilBack) {
  GameObject& box = scene.CreateObject("Box");
  auto& rb = box.AddComponent<Rigidbody2D>();
  auto& collider = box.AddComponent<BoxCollider2D>();
  Frames(5);
  rb.SetEnabled(false);
  const float y = box.position().y;
  Frames(5);
  EXPECT_FLOAT_EQ(box.position().y, y);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  rb.SetEnabled(true);
  Frames(5);
  EXPECT_LT(box.position().y, y);
  EXPECT_EQ(collider.attachedRigidbody(), &rb);
}

TEST_F(RigidbodyTest, InputThatIsNotFiniteOrHasNoSizeIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<std::string> logged;
  // Starts the once-only log lines afresh, so that what earlier tests have logged does not change
  // the count at the end.
  engine::ResetLogOnce();
  // The line arrives as a view, so it is copied into a string to be kept after the call.
  engine::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  scene.BeginBuild();
  Floor();
  GameObject& box = scene.CreateObject("Box");
  auto& rb = box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>(Vec2{0.0f, 0.0f});
  GameObject& odd = scene.CreateObject("Odd");
  odd.AddComponent<Rigidbody2D>();
  odd.AddComponent<engine::CircleCollider2D>(nan);
  odd.AddComponent<engine::CapsuleCollider2D>(Vec2{inf, -1.0f});
  scene.EndBuild();
  rb.SetVelocity({nan, 0.0f});
  rb.AddImpulse({0.0f, inf});
  rb.AddForce({nan, nan});
  rb.SetMass(0.0f);
  rb.SetMass(nan);
  rb.Teleport({inf, 0.0f});
  Frames(5);
  odd.SetPosition({nan, 0.0f});
  Frames(5);
  EXPECT_TRUE(std::isfinite(box.position().y));
  // Neither 0 nor NaN was taken as a mass, so the default of 1 still stands.
  EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
  EXPECT_TRUE(physics().OverlapCircle({0.0f, 0.0f}, nan).empty());
  EXPECT_FALSE(physics().Raycast({0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f).has_value());
  // The sink refers to the local list, so it has to be taken out before the test ends and the list
  // is gone.
  engine::SetLogSink(nullptr);
  EXPECT_EQ(logged.size(), 7u);
}

// No step is run in this test: objects must be found as soon as the build ends, and a removed one
// must be missing from the very next query.
TEST_F(RigidbodyTest, QueriesFindCollidersByLayerAndLeaveOutTriggersAndRemovedObjects) {
  scene.BeginBuild();
  Floor();
  Platform();
  GameObject& a = Drop({0.0f, 2.0f}, "A");
  GameObject& b = Drop({0.3f, 2.0f}, "B");
  Zone({0.0f, 2.0f}, {1.0f, 1.0f});
  scene.EndBuild();

  auto all = physics().OverlapBox({0.0f, 2.0f}, {2.0f, 2.0f});
  ASSERT_EQ(all.size(), 2u);
  // The order is checked too: A was created before B and comes first.
  EXPECT_EQ(&all[0]->gameObject(), &a);
  EXPECT_EQ(&all[1]->gameObject(), &b);
  // The last argument lets triggers in, which adds the zone to the two drops.
  EXPECT_EQ(physics().OverlapBox({0.0f, 2.0f}, {2.0f, 2.0f}, engine::kAllLayers, true).size(), 3u);
  EXPECT_TRUE(physics().OverlapCircle({0.0f, 2.0f}, 1.0f, engine::LayersOf(PhysicsLayer::Ground)).empty());
  b.Remove();
  EXPECT_EQ(physics().OverlapCircle({0.0f, 2.0f}, 1.0f).size(), 1u);

  // A ground check: straight down from above the platform hits its top; the floor when asked.
  auto hit = physics().Raycast({1.0f, 0.0f}, {0.0f, -1.0f}, 10.0f, engine::LayersOf(PhysicsLayer::Ground, PhysicsLayer::Block));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Platform");
  EXPECT_NEAR(hit->distance, 1.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  // The mask holds only Ground, so the ray looks past the platform to the floor. Its direction has
  // length 2 here, and the hit point must still be right.
  hit = physics().Raycast({1.0f, 0.0f}, {0.0f, -2.0f}, 10.0f, engine::LayersOf(PhysicsLayer::Ground));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Floor");
  EXPECT_NEAR(hit->point.y, kFloorTop, 1e-4f);
  // The platform's top is 1 unit below the start, so a ray of 0.5 ends before it.
  EXPECT_FALSE(physics().Raycast({1.0f, 0.0f}, {0.0f, -1.0f}, 0.5f).has_value());
}

// Same start, same steps: the same world to the last bit.
TEST_F(RigidbodyTest, SameStartGivesTheSameWorld) {
  // Builds a scene of its own and resets the clock, so the second run begins exactly as the first
  // did and shares nothing with the fixture's scene.
  auto run = [](std::vector<float>& out) {
    engine::Time::ResetForTests();
    engine::Scene s;
    s.BeginBuild();
    GameObject& floor = s.CreateObject("Floor");
    floor.SetTag("Ground");
    floor.SetPosition({0.0f, kFloorTop - 0.5f});
    floor.AddComponent<BoxCollider2D>(Vec2{40.0f, 1.0f});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 30; ++i) {
      GameObject& box = s.CreateObject("Box");
      // Boxes of 0.5 start 0.6 apart in height, so none overlap at first. The shifts in x and the
      // sideways impulses from -0.6 to 0.6 make them collide and topple, where a difference in
      // order would soon show.
      box.SetPosition({0.1f * static_cast<float>(i % 7), 0.6f * static_cast<float>(i)});
      box.AddComponent<Rigidbody2D>().AddImpulse({0.3f * static_cast<float>(i % 5) - 0.6f, 0.0f});
      box.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
      boxes.push_back(&box);
    }
    s.EndBuild();
    for (int i = 0; i < 200; ++i) s.Tick(0.02f);
    for (GameObject* box : boxes) {
      out.push_back(box->position().x);
      out.push_back(box->position().y);
      out.push_back(box->rotation());
    }
  };
  std::vector<float> first;
  std::vector<float> second;
  run(first);
  run(second);
  ASSERT_EQ(first.size(), second.size());
  // Compares the raw bytes of 90 floats, three for each box. This is stricter than ==, which would
  // take 0 and -0 as equal.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST_F(RigidbodyTest, ReloadingTheSceneWithOverlapsUnderwayTearsDownCleanly) {
  // The helpers build into the fixture's scene, which is also the one being loaded, so the
  // builder's own argument is not needed.
  engine::SceneBuilders::Register("PhysicsReload", [this](engine::Scene& s) {
    Floor();
    Platform();
    GameObject& c = Character({0.0f, 0.0f});
    c.AddComponent<ContactLog>();
    for (int i = 0; i < 20; ++i) Drop({0.1f * static_cast<float>(i), 1.0f});
    (void)s;
  });
  // From the second round on, Load has to clear away a running world in which the character and
  // the drops rest on things. Bodies left over from the round before would push the count above
  // 23.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(scene.Load("PhysicsReload"));
    Seconds(1.0f);
    EXPECT_EQ(physics().BodyCount(), 23u);  // 21 bodies, and the floor's and the platform's own
  }
}

}  // namespace
}  // namespace physics_test
