/*
 * Gives the physics tests one scene to build in, pieces of a small map to put there, and a
 * component that records contacts. A test creates objects through the helpers, advances the scene
 * with Frames or Seconds, and then reads positions or the entries of a ContactLog. Objects without
 * a Rigidbody2D, such as the floor, the platform and the zones, serve as the static parts. The
 * fixture resets the engine's clock for each test, because step numbers are worked out from it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace physics_test {

using engine::Collider2D;
using engine::GameObject;
using engine::PhysicsLayer;
using engine::Vec2;

// The map's measures: the floor's top, and a platform's top 2.8 units above it.
inline constexpr float kFloorTop = -3.8f;
inline constexpr float kPlatformTop = -1.0f;
inline constexpr float kPlatformThickness = 0.2f;
// The test character: an upright capsule 0.5 wide and 1.2 tall.
inline constexpr float kCharacterHalfHeight = 0.6f;

// Rounded, not cut off: a fixed time of 0.06 divided by 0.02 can come out a hair under 3, and
// truncation would call that step 2.
inline long long FixedStepNumber() { return std::llround(engine::Time::FixedTime() / static_cast<double>(engine::Time::kFixedStep)); }

// Writes down every contact moment its object hears, with the other object's name and the step.
class ContactLog : public engine::Component {
 public:
  // The other object's name is kept as a string, so an entry can still be read after that object
  // has been removed.
  struct Entry {
    std::string moment;
    std::string other;
    long long step;
  };

  void OnTriggerEnter(Collider2D& other) override { Add("trigger-enter", other); }
  void OnTriggerStay(Collider2D& other) override { Add("trigger-stay", other); }
  void OnTriggerExit(Collider2D& other) override { Add("trigger-exit", other); }
  void OnCollisionEnter(Collider2D& other) override { Add("collision-enter", other); }
  void OnCollisionExit(Collider2D& other) override { Add("collision-exit", other); }

  // An empty other counts the moment for whichever object caused it. Count("trigger-enter") after
  // A and B have entered gives 2, and with "A" it gives 1.
  int Count(std::string_view moment, std::string_view other = {}) const {
    int n = 0;
    for (const Entry& e : entries) {
      if (e.moment == moment && (other.empty() || e.other == other)) ++n;
    }
    return n;
  }
  std::vector<long long> Steps(std::string_view moment) const {
    std::vector<long long> steps;
    for (const Entry& e : entries) {
      if (e.moment == moment) steps.push_back(e.step);
    }
    return steps;
  }
  // Joins the moments with spaces in the order they came. Runs are judged by the moment alone:
  // enter, stay, stay, exit reads as three words, and two objects entering one after the other
  // read as one enter.
  std::string Sequence() const {
    std::string s;
    std::string last;
    for (const Entry& e : entries) {
      if (e.moment == last) continue;  // a run of stays reads as one
      s += (s.empty() ? "" : " ") + e.moment;
      last = e.moment;
    }
    return s;
  }

  std::vector<Entry> entries;
  // Runs after each entry is written: lets a test act from inside a contact moment.
  std::function<void(const std::string& moment, Collider2D& other)> hook;

 private:
  // The entry is written before the hook runs, so a hook that counts entries already finds its
  // own. The test for an empty hook is needed because calling an empty std::function throws.
  void Add(const std::string& moment, Collider2D& other) {
    entries.push_back({moment, other.gameObject().name(), FixedStepNumber()});
    if (hook) hook(moment, other);
  }
};

class PhysicsSceneTest : public ::testing::Test {
 protected:
  // The clock is static and outlives a test, so each one must put it back, along with the time
  // scale an earlier test may have changed.
  PhysicsSceneTest() {
    engine::Time::ResetForTests();
    engine::Time::SetTimeScale(1.0f);
  }

  engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Of(scene); }

  // With the default dt, one frame is one fixed step. A shorter one, such as 1/60, leaves some
  // frames without a step.
  void Frames(int n, float dt = engine::Time::kFixedStep) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
  }
  // Rounded so that float error cannot cost a step: 0.5 s is 25 steps.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / engine::Time::kFixedStep))); }

  // The position is the middle of a slab 1 thick, so the solid part runs from kFloorTop - 1 up to
  // kFloorTop, and from x -20 to 20.
  GameObject& Floor() {
    GameObject& floor = scene.CreateObject("Floor");
    floor.SetTag("Ground");
    floor.SetPosition({0.0f, kFloorTop - 0.5f});
    floor.AddComponent<engine::BoxCollider2D>(Vec2{40.0f, 1.0f}).SetLayer(PhysicsLayer::Ground);
    return floor;
  }

  // Takes the edges and works out the middle: the defaults give a slab 6 wide centred at (0,
  // -1.1).
  GameObject& Platform(float top = kPlatformTop, float x_from = -3.0f, float x_to = 3.0f) {
    GameObject& platform = scene.CreateObject("Platform");
    platform.SetTag("Block");
    platform.SetPosition({(x_from + x_to) * 0.5f, top - kPlatformThickness * 0.5f});
    platform.AddComponent<engine::BoxCollider2D>(Vec2{x_to - x_from, kPlatformThickness}).SetLayer(PhysicsLayer::Block);
    return platform;
  }

  // A body like the player character's: capsule, no turning, and a ground sensor at its feet.
  GameObject& Character(Vec2 at, std::string name = "Player") {
    GameObject& root = scene.CreateObject(std::move(name));
    root.SetTag("Player");
    root.SetPosition(at);
    auto& rb = root.AddComponent<engine::Rigidbody2D>();
    rb.SetFixedRotation(true);
    root.AddComponent<engine::CapsuleCollider2D>(Vec2{0.5f, 2.0f * kCharacterHalfHeight}).SetLayer(PhysicsLayer::Player);
    GameObject& sensor = scene.CreateObject("GroundSensor", &root);
    // Centred on the feet, so the 0.1 tall sensor reaches 0.05 into the ground. At 0.4 it is
    // narrower than the capsule's 0.5.
    sensor.SetLocalPosition({0.0f, -kCharacterHalfHeight});
    auto& box = sensor.AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.1f});
    box.SetIsTrigger(true);
    box.SetLayer(PhysicsLayer::Trigger);
    return root;
  }

  // The round counterpart of a field drop. Its body keeps the default settings and is free to
  // turn.
  GameObject& Drop(Vec2 at, std::string name = "Drop") {
    GameObject& drop = scene.CreateObject(std::move(name));
    drop.SetPosition(at);
    drop.AddComponent<engine::Rigidbody2D>();
    drop.AddComponent<engine::CircleCollider2D>(0.2f).SetLayer(PhysicsLayer::Drop);
    return drop;
  }

  // A static trigger zone.
  GameObject& Zone(Vec2 at, Vec2 size, std::string name = "Zone") {
    GameObject& zone = scene.CreateObject(std::move(name));
    zone.SetPosition(at);
    auto& box = zone.AddComponent<engine::BoxCollider2D>(size);
    box.SetIsTrigger(true);
    box.SetLayer(PhysicsLayer::Trigger);
    return zone;
  }

  // The object must carry a Rigidbody2D, since the result is dereferenced.
  static engine::Rigidbody2D& Body(GameObject& o) { return *o.GetComponent<engine::Rigidbody2D>(); }
  // Holds only for an object of Character's height that stands upright.
  static float Bottom(GameObject& character) { return character.position().y - kCharacterHalfHeight; }

  engine::Scene scene;
};

}  // namespace physics_test
