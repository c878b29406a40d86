/*
 * Checks the path from a JSON animation table to an animator that plays it. The first tests hand
 * text straight to Parse, which returns either a table or null with a reason. The fixture tests go
 * through Find and LoadTable, which look a resource path up under the installed asset directory
 * and share one cached table per path. The last test walks the real asset directory, parses each
 * table it finds and looks for the pictures its frames name.
 */
#include "platform/render/animation_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/headless/null_render_device.h"
#include "platform/render/animator.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"
#include "test_assets.h"

namespace engine {
namespace {

// A table as the asset generator writes it.
const char* kHeroTable = R"({
 "default_state": "Idle",
 "parameters": {"is_ground": true, "is_attack": false},
 "states": [
  {"name": "Idle", "frame_duration": 0.25, "loop": true,
   "frames": [{"sprite": "Hero/hero/Idle_0"}, {"sprite": "Hero/hero/Idle_1"}], "events": []},
  {"name": "Attack", "frame_duration": 0.1, "loop": false,
   "frames": [{"sprite": "Hero/hero/Attack_0", "anchors": {"hand": [1.0, 5.0, 0.0]}},
              {"sprite": "Hero/hero/Attack_1", "anchors": {"hand": [2.0, 5.0, 45.0]}},
              {"sprite": "Hero/hero/Attack_2", "anchors": {"hand": [3.0, 5.0, 90.0]}},
              {"sheet": "Hero/sheet", "rect": [0, 0, 8, 12]}],
   "events": [{"time": 0.2, "function": "AttackAreaEnable", "argument": 0},
              {"time": 0.1, "function": "WeaponSound"},
              {"time": 0.4000000000000001, "function": "AttackAreaDisable", "argument": 0}]}
 ],
 "transitions": [
  {"from": "*", "to": "Idle", "when_finished": false, "conditions": [{"parameter": "is_ground", "value": false}]},
  {"from": "Idle", "to": "Attack", "when_finished": false,
   "conditions": [{"parameter": "is_attack", "value": true}, {"parameter": "is_ground", "value": true}]},
  {"from": "Attack", "to": "Idle", "when_finished": true, "conditions": []}
 ],
 "size": [8, 12], "pixels_per_unit": 16.0, "pivot": [0.5, 0.0]
})";

TEST(AnimationTables, ReadsTheGeneratorsTables) {
  std::string error;
  auto table = AnimationTables::Parse(kHeroTable, error);
  ASSERT_NE(table, nullptr) << error;
  EXPECT_EQ(table->DefaultState()->name, "Idle");
  EXPECT_EQ(table->parameters.at("is_ground"), true);
  EXPECT_EQ(table->parameters.at("is_attack"), false);
  EXPECT_EQ(table->pixels_per_unit, 16.0f);
  EXPECT_EQ(table->pivot_y, 0.0f);
  // The first number of "size"; the second is the height.
  EXPECT_EQ(table->frame_width, 8);

  const AnimationState* attack = table->FindState("Attack");
  ASSERT_NE(attack, nullptr);
  EXPECT_FALSE(attack->loop);
  ASSERT_EQ(attack->frames.size(), 4u);
  EXPECT_EQ(attack->frames[2].anchors.at("hand").degrees, 90.0f);
  // A frame cut from a sheet keeps the sheet's path in sprite and the cut in region, whose height
  // is the fourth number of "rect".
  EXPECT_EQ(attack->frames[3].sprite, "Hero/sheet");
  ASSERT_TRUE(attack->frames[3].region.has_value());
  EXPECT_EQ(attack->frames[3].region->h, 12.0f);
  // Events are kept in time order, and one a hair past the end (double rounding) sits at the end.
  ASSERT_EQ(attack->events.size(), 3u);
  // Second in the JSON but earliest in time: the text lists 0.2, 0.1 and then 0.4.
  EXPECT_EQ(attack->events[0].function, "WeaponSound");
  // A missing argument stays apart from an argument of 0, which the next event carries.
  EXPECT_FALSE(attack->events[0].argument.has_value());
  EXPECT_EQ(attack->events[1].argument, 0);
  EXPECT_EQ(attack->events[2].time, attack->Length());

  ASSERT_EQ(table->transitions.size(), 3u);
  // The wildcard is kept as written and not expanded into one transition per state, so the count
  // stays at three.
  EXPECT_EQ(table->transitions[0].from, "*");
  EXPECT_FALSE(table->transitions[0].conditions[0].value);
  EXPECT_TRUE(table->transitions[2].when_finished);
}

// A refusal is a null table together with a message. Each case compares a fragment of that
// message, so a table turned down for some other reason fails the test.
TEST(AnimationTables, BadTablesAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Event time matters in two of these: 0.5 is past the end of a one-frame state that gives no
  // frame_duration, while 0 is within it, so there the argument is what gets refused.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "a table is an object"},
      {R"({"states": []})", "\"states\" must list states"},
      {R"({"states": [{"name": "A", "frame_duration": 0}]})", "must be above 0"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "listed twice"},
      {R"({"default_state": "B", "states": [{"name": "A"}]})", "default state \"B\""},
      {R"({"states": [{"name": "A", "frames": [{"sprite": "x"}], "events": [{"time": 0.5, "function": "F"}]}]})",
       "lies outside"},
      {R"({"states": [{"name": "A", "frames": [{"sprite": "x"}], "events": [{"time": 0, "function": "F", "argument": "one"}]}]})",
       "whole number"},
      {R"({"states": [{"name": "A", "frames": [{"sprite": 3}]}]})", "\"sprite\" must be text"},
      {R"({"states": [{"name": "A", "frames": [{"sheet": "s", "rect": [1, 2]}]}]})", "\"rect\""},
      {R"({"states": [{"name": "A", "frames": [{"sprite": "x", "anchors": {"hand": [1]}}]}]})", "anchor \"hand\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z"}]})", "no state \"Z\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Q", "to": "A"}]})", "no state \"Q\""},
      {R"({"parameters": {"is_run": 1}, "states": [{"name": "A"}]})", "true or false"},
  };
  for (const Case& c : cases) {
    // New for each case, so a reason left by the previous one cannot match.
    std::string error;
    EXPECT_EQ(AnimationTables::Parse(c.text, error), nullptr) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << "\n  got: " << error;
  }
}

// Gives each test its own asset directory and collects the log lines. The table cache, the log
// sink and the installed graphics are shared by the whole process, so TearDown has to put all
// three back.
struct TableFilesTest : ::testing::Test {
  void SetUp() override {
    // Some messages are logged once per process. Without this, a line already logged by an earlier
    // test would be missing and the count in the test below would be off.
    ResetLogOnce();
    AnimationTables::ClearCache();
    // The sink captures this, so it must be removed before the fixture is destroyed. The line
    // arrives as a view and is copied into a string to be kept.
    SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    Graphics::Install(std::make_shared<NullRenderDevice>(assets.path()), assets.path());
  }
  void TearDown() override {
    Graphics::Uninstall();
    AnimationTables::ClearCache();
    SetLogSink({});
  }
  render_test::TempAssets assets;
  std::vector<std::string> log;
};

TEST_F(TableFilesTest, FindsATableByResourcePathOnceAndAnAnimatorPlaysIt) {
  // Lookups use the path without the ".anim.json" ending.
  assets.Text("Hero/hero.anim.json", kHeroTable);
  auto first = AnimationTables::Find("Hero/hero");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AnimationTables::Find("Hero/hero"), first);  // read once, shared

  Scene scene;
  GameObject& model = scene.CreateObject("model");
  auto& sprite = model.AddComponent<SpriteRenderer>();
  auto& animator = model.AddComponent<Animator>();
  ASSERT_TRUE(animator.LoadTable("Hero/hero"));
  EXPECT_TRUE(animator.IsName("Idle"));
  // Loading already shows the default state's first frame, before any time has passed.
  EXPECT_EQ(sprite.sprite(), "Hero/hero/Idle_0");
  animator.SetBool("is_attack", true);
  // Idle to Attack also needs is_ground, which the table starts as true, so setting one parameter
  // is enough. The step is what takes the transition.
  animator.Advance(0.01f);
  EXPECT_TRUE(animator.IsName("Attack"));
}

TEST_F(TableFilesTest, AMissingOrBrokenTableIsLoggedOnceAndLeavesTheAnimatorAlone) {
  assets.Text("Mob/mob99.anim.json", "{\"states\": 7}");
  Scene scene;
  auto& animator = scene.CreateObject("model").AddComponent<Animator>();
  // mob98 has no file at all, while mob99 has one whose "states" is a number. Both end in false.
  EXPECT_FALSE(animator.LoadTable("Mob/mob98"));
  EXPECT_FALSE(animator.LoadTable("Mob/mob98"));
  EXPECT_FALSE(animator.LoadTable("Mob/mob99"));
  EXPECT_EQ(animator.CurrentStateName(), "");
  animator.Play("Run");  // no table: logged, ignored
  animator.Advance(0.1f);
  // Three lines for four failing calls: the second try at mob98 adds none, then come mob99 and the
  // Play without a table.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[0].find("Mob/mob98"), std::string::npos);
  EXPECT_NE(log[1].find("mob99"), std::string::npos);
}

// Every table the asset pipeline generated for this build reads, and its frames exist.
TEST(GeneratedTables, EveryGeneratedTableReadsAndNamesExistingPictures) {
  const std::filesystem::path dir = DOTORI_ASSET_DIR;
  std::vector<std::filesystem::path> tables;
  // With an error code, a missing directory reads as false and does not throw, so the test goes on
  // to the clearer failure below.
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
      const std::string name = entry.path().filename().string();
      // The ending is 10 characters long, so a file called just ".anim.json" is skipped.
      if (name.size() > 10 && name.ends_with(".anim.json")) tables.push_back(entry.path());
    }
  }
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_FALSE(tables.empty()) << "no generated animation tables in " << dir << ": the asset build failed";
  for (const auto& file : tables) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto table = AnimationTables::Parse(text, error);
    // Stops here because the table is used next. A missing picture is an EXPECT instead, so one
    // run lists them all.
    ASSERT_NE(table, nullptr) << file << ": " << error;
    for (const auto& state : table->states) {
      for (const auto& frame : state.frames) {
        // For a frame cut from a sheet this looks for the sheet's own picture.
        EXPECT_TRUE(std::filesystem::exists(dir / (frame.sprite + ".png"))) << file << ": " << frame.sprite;
      }
    }
  }
}

}  // namespace
}  // namespace engine
