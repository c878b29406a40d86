/*
 * Covers messages sent to an object by name, where each component registers handlers in its
 * constructor for a name and an argument type. Two components may use the same name with different
 * types, and a mismatch is skipped and logged instead of failing. The fixture redirects the log
 * into a list so that tests can count its lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace engine {
namespace {

struct HitRecord {
  int damage = 0;
};

class Target : public Component {
 public:
  Target() {
    OnMessage<HitRecord>("HitDamage", [this](const HitRecord& hit) { hits.push_back(hit.damage); });
  }
  std::vector<int> hits;
};

class Counter : public Component {
 public:
  Counter() {
    OnMessage<int>("HitDamage", [this](const int& damage) { total += damage; });
    OnMessage("Ping", [this] { ++pings; });
  }
  int total = 0;
  int pings = 0;
};

struct MessagesTest : ::testing::Test {
  void SetUp() override {
    // Which lines were already logged is remembered outside the fixture, so it is cleared to keep
    // an earlier test from silencing an expected line.
    ResetLogOnce();
    SetLogSink([this](std::string_view line) { log.emplace_back(line); });
  }
  // The sink captures this, so it must be taken out before the fixture is destroyed.
  void TearDown() override { SetLogSink({}); }
  std::vector<std::string> log;
};

TEST_F(MessagesTest, EveryComponentWithAMatchingHandlerHearsIt) {
  Scene scene;
  auto& mob = scene.CreateObject("mob");
  auto& a = mob.AddComponent<Target>();
  auto& b = mob.AddComponent<Target>();
  mob.SendMessage("HitDamage", HitRecord{12});
  EXPECT_EQ(a.hits, std::vector<int>{12});
  EXPECT_EQ(b.hits, std::vector<int>{12});
}

TEST_F(MessagesTest, WrongArgumentTypeIsSkippedAndLoggedOnce) {
  Scene scene;
  auto& player = scene.CreateObject("player");
  auto& target = player.AddComponent<Target>();
  auto& counter = player.AddComponent<Counter>();
  player.SendMessage("HitDamage", 5);
  player.SendMessage("HitDamage", 6);
  EXPECT_TRUE(target.hits.empty());
  // Both ints reach the Counter, 5 + 6 = 11, while the Target expects a HitRecord and is skipped
  // twice for a single log line.
  EXPECT_EQ(counter.total, 11);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(MessagesTest, UnhandledNameAndArgumentlessMessages) {
  Scene scene;
  auto& o = scene.CreateObject("o");
  auto& counter = o.AddComponent<Counter>();
  o.SendMessage("Nobody");
  o.SendMessage("Ping");
  EXPECT_EQ(counter.pings, 1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine
