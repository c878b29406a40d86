/*
 * Feeds small sources through two generators in turn: GenerateVectorArt draws the frames, then
 * GenerateAnimationTables reads a table that refers to them by name. Both calls get the same
 * SourceReader and Output, and the order matters, since a table may only use pictures made before
 * it. The tests then either read the written JSON back or compare the text of the SourceError that
 * stopped the run.
 */
#include "assetgen/animation_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "assetgen/vector_art.h"
#include "temp_folder.h"

namespace assetgen {
namespace {

// With frames=3 the {i} runs from 0 to 2, and a list such as 1|2|3 gives one value to each frame.
// Attack_2 therefore has its hand at 3,5 turned by 90, which the first test looks for in the
// table.
const char* kFrames =
    "sprite Hero/hero/Attack_{i} size=8x12 frames=3 pivot=4,12 ppu=16\n"
    "  rect 0 0 8 12 fill=#f00\n"
    "  anchor hand 1|2|3 5 rot=0|45|90\n"
    "end\n"
    "sprite Hero/hero/Idle_{i} size=8x12 frames=2 pivot=4,12 ppu=16\n"
    "  rect 0 0 8 12 fill=#0f0\n"
    "end\n";

class AnimationTable : public ::testing::Test {
 protected:
  // Draws the frames, then reads the table; returns the error text or "".
  std::string Generate(const std::string& table) {
    SourceReader reader;
    try {
      GenerateVectorArt(folder_.Write("hero.vec", kFrames), reader, output_);
      GenerateAnimationTables(folder_.Write("hero.anim", table), reader, output_);
    } catch (const SourceError& error) {
      return error.what();
    }
    return "";
  }
  nlohmann::json Table(const std::string& resource) {
    std::ifstream in(output_.PathOf(resource, ".anim.json"));
    return nlohmann::json::parse(in);
  }

  // Must stay declared before output_, whose initialiser asks it for a path; members are
  // initialised in the order of their declaration.
  TempFolder folder_;
  Output output_{folder_.path() / "out"};
};

TEST_F(AnimationTable, WritesStatesFramesEventsAndTransitionsInTheAnimatorsShape) {
  ASSERT_EQ(Generate("anim Hero/hero default=Idle\n"
                     "param is_ground true\n"
                     "go Idle when=!is_ground\n"
                     "state Idle frames=Hero/hero/Idle_{0..1} time=0.25 loop\n"
                     "  go Attack when=is_attack,is_ground\n"
                     "state Attack frames=Hero/hero/Attack_{0..2},Hero/hero/Attack_1 time=0.1 next=Idle\n"
                     "  event 0.1 WeaponSound\n"
                     "  event 0.2 AttackAreaEnable 0\n"),
            "");
  const auto json = Table("Hero/hero");
  EXPECT_EQ(json["default_state"], "Idle");
  // is_attack has no param line. Its use in a condition is enough to add it, with the value false.
  EXPECT_EQ(json["parameters"], (nlohmann::json{{"is_ground", true}, {"is_attack", false}}));
  ASSERT_EQ(json["states"].size(), 2u);
  const auto& attack = json["states"][1];
  EXPECT_EQ(attack["name"], "Attack");
  EXPECT_EQ(attack["loop"], false);
  EXPECT_DOUBLE_EQ(attack["frame_duration"].get<double>(), 0.1);
  // The range 0..2 gives three frames and the single name after the comma a fourth, so a picture
  // may be used again.
  ASSERT_EQ(attack["frames"].size(), 4u);
  EXPECT_EQ(attack["frames"][3]["sprite"], "Hero/hero/Attack_1");
  EXPECT_EQ(attack["frames"][2]["anchors"]["hand"], (nlohmann::json{3.0, 5.0, 90.0}));
  EXPECT_EQ(attack["events"][0], (nlohmann::json{{"time", 0.1}, {"function", "WeaponSound"}}));
  EXPECT_EQ(attack["events"][1]["argument"], 0);
  // A go line ahead of the first state applies from any state, written as "*". One inside a state
  // starts from that state, and next= becomes a transition without conditions that waits for the
  // animation to finish.
  EXPECT_EQ(json["transitions"][0]["from"], "*");
  EXPECT_EQ(json["transitions"][0]["conditions"][0], (nlohmann::json{{"parameter", "is_ground"}, {"value", false}}));
  EXPECT_EQ(json["transitions"][1]["from"], "Idle");
  EXPECT_EQ(json["transitions"][1]["conditions"].size(), 2u);
  EXPECT_EQ(json["transitions"][2], (nlohmann::json{{"from", "Attack"}, {"to", "Idle"}, {"when_finished", true},
                                                    {"conditions", nlohmann::json::array()}}));
  EXPECT_EQ(json["size"], (nlohmann::json{8, 12}));
  EXPECT_EQ(json["pixels_per_unit"], 16.0);
  // The source pivot 4,12 is in pixels from the top of an 8x12 picture. The table holds fractions
  // measured from the bottom: 4/8 = 0.5 and 1 - 12/12 = 0.
  EXPECT_EQ(json["pivot"], (nlohmann::json{0.5, 0.0}));
}

TEST_F(AnimationTable, FaultsOfTheTableNameTheirLine) {
  struct Case {
    std::string table;
    std::string message;
  };
  // The event at 0.5 fails because one frame of 0.1 s makes the state only 0.1 s long. An unknown
  // next= state is reported at the anim line, not at the state that names it. Attack_0 is drawn at
  // size 9 below, against 8 for Idle, to cause the size fault.
  const Case cases[] = {
      {"anim A\nstate Run frames=Hero/hero/Run_{0..3}\n", "hero.anim:2: frame 'Hero/hero/Run_0' is not a picture made before"},
      {"anim A\nstate Idle frames=Hero/hero/Idle_0 time=0.1\n  event 0.5 Boom\n", "hero.anim:3: event time lies outside"},
      {"anim A\nstate Idle frames=Hero/hero/Idle_0\n  event 0 Boom two\n", "hero.anim:3: 'two' is not a whole number"},
      {"anim A\nstate Idle frames=Hero/hero/Idle_0 next=Jump\n", "hero.anim:1: a change leads to state 'Jump'"},
      {"anim A\nstate Idle frames=Hero/hero/Idle_0,Hero/hero/Attack_0\n", "hero.anim:2: frame 'Hero/hero/Attack_0' differs in size"},
      {"state Idle frames=Hero/hero/Idle_0\n", "hero.anim:1: a state belongs after an 'anim' line"},
      {"anim A\nstate Idle frames=Hero/hero/Idle_0\nstate Idle frames=Hero/hero/Idle_1\n", "hero.anim:3: state 'Idle' is given twice"},
  };
  // A fresh folder, reader and output for each case keep pictures made for one from satisfying
  // another.
  for (const Case& c : cases) {
    TempFolder other;
    Output output(other.path() / "out");
    SourceReader reader;
    std::string error;
    try {
      GenerateVectorArt(other.Write("hero.vec",
                                    "sprite Hero/hero/Idle_{i} size=8 frames=2\n  rect 0 0 1 1 fill=#fff\nend\n"
                                    "sprite Hero/hero/Attack_0 size=9\n  rect 0 0 1 1 fill=#fff\nend\n"),
                        reader, output);
      GenerateAnimationTables(other.Write("hero.anim", c.table), reader, output);
    } catch (const SourceError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
  }
}

}  // namespace
}  // namespace assetgen
