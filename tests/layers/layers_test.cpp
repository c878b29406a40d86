/*
 * Checks the layer rules on the real src/ and its CMake targets, then on a small tree written to a
 * temporary folder. The fixture starts without faults; a test plants a change in its files, its
 * table or its targets text and compares the resulting message word for word. SetUp must come
 * first, since it parses the table and writes the files that the later steps alter. Faults and
 * LinkFaults read the tree from disk again on each call, so they take up whatever was written or
 * replaced before the call.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "layers/include_check.h"
#include "layers/layer_table.h"
#include "layers/link_check.h"
#include "layers/source_tree.h"
#include "support/temp_folder.h"

namespace layers {
namespace {

// A file that cannot be opened gives an empty string and no error here, so a wrong path shows up
// later, in the checks on what was parsed.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Indents each entry on a line of its own for failure messages; an empty list gives an empty
// string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

// Uses EXPECT and not ASSERT because a fatal assertion needs a function returning void. The table
// is therefore returned even when parsing reported errors, and the calling test goes on with it.
LayerTable RealTable() {
  const ParsedTable parsed = ParseLayerTable(ReadText(DOTORI_SOURCE_DIR "/tests/layers/layers.txt"));
  EXPECT_TRUE(parsed.errors.empty()) << Lines(parsed.errors);
  return parsed.table;
}

TEST(LayersOfTheTree, EveryIncludeOfSrcIsAnArrowOfTheTable) {
  const LayerTable table = RealTable();
  const auto files = ReadSourceTree(DOTORI_SOURCE_DIR "/src");
  // A wrong root or a reader that finds nothing would leave no includes to fault, and the test
  // would pass without having checked anything. The floor on the file count rules that out.
  ASSERT_GT(files.size(), 100u);
  const std::vector<std::string> faults = CheckIncludes(table, files);
  EXPECT_TRUE(faults.empty()) << "Includes the layer table (tests/layers/layers.txt) does not allow:\n"
                              << Lines(faults);
}

TEST(LayersOfTheTree, EveryLibraryLinkIsAnArrowOfTheTableAndEveryIncludeIsLinked) {
  const LayerTable table = RealTable();
  const auto files = ReadSourceTree(DOTORI_SOURCE_DIR "/src");
  const auto targets = ParseBuildTargets(ReadText(DOTORI_BINARY_DIR "/layers/build_targets.txt"));
  // An unreadable targets file parses to an empty map. Stopping here gives one clear failure in
  // place of a fault for each .cpp file as built by no target.
  ASSERT_GT(targets.size(), 10u);
  const std::vector<std::string> faults = CheckLinks(table, targets, files);
  EXPECT_TRUE(faults.empty()) << "Links the layer table (tests/layers/layers.txt) does not allow:\n" << Lines(faults);
}

TEST(LayersOfTheTree, SdlAndBox2dStayInTheirPlatformFolders) {
  // The table is a non-const copy because operator[] on a map may insert. A library that is not
  // confined then yields an empty string, which fails the comparison.
  LayerTable table = RealTable();
  EXPECT_EQ(table.confined["SDL"], "platform/sdl");
  EXPECT_EQ(table.confined["BOX2D"], "platform/physics");
}

// A small tree that keeps its layers; each case plants one file into it.
constexpr const char* kFixtureTable = R"(
platform/core:
platform/sdl: platform/core SDL
platform/physics: platform/core BOX2D
platform/render: platform/core
shell: platform/core
progression: shell platform/core
field: progression shell platform/core
app: field platform/sdl
library SDL: headers SDL targets SDL2::SDL2
library BOX2D: headers box2d/ targets box2d::box2d
confine SDL: platform/sdl
confine BOX2D: platform/physics
)";

// Holds a tree and a table that agree with each other. GoogleTest makes a new fixture object for
// each test, so a planted file or a swapped table does not carry over to the next one.
class FixtureTree : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test works with a half-read
  // table. SDL is included from window.cpp and not from window.h, which is what lets app/main.cpp
  // include that header without receiving SDL.
  void SetUp() override {
    const ParsedTable parsed = ParseLayerTable(kFixtureTable);
    ASSERT_TRUE(parsed.errors.empty()) << Lines(parsed.errors);
    table = parsed.table;
    Write("platform/core/log.h", "#pragma once\n#include <vector>\n");
    Write("platform/sdl/window.h", "#pragma once\n#include \"platform/core/log.h\"\n");
    Write("platform/sdl/window.cpp", "#include \"platform/sdl/window.h\"\n#include <SDL.h>\n");
    Write("platform/physics/world.cpp", "#include <box2d/box2d.h>\n");
    Write("shell/game_manager.h", "#pragma once\n#include \"platform/core/log.h\"\n");
    // The spaces around the # are deliberate: they are legal C++, and the reader has to find such
    // an include as well. If it were missed, field would lose its path to shell through this
    // header.
    Write("progression/level_up.h", "#pragma once\n  #  include \"shell/game_manager.h\"\n");
    Write("field/mob_hit.h", "#pragma once\n#include \"progression/level_up.h\"\n");
    Write("field/mob_hit.cpp", "#include \"field/mob_hit.h\"\n#include <string>\n");
    Write("app/main.cpp", "#include \"platform/sdl/window.h\"\n");
  }

  void Write(const std::string& path, const std::string& text) { tree.Write(path, text); }
  std::vector<std::string> Faults() const { return CheckIncludes(table, ReadSourceTree(tree.path())); }

  test_support::TempFolder tree;
  LayerTable table;
};

// The baseline for the planted cases: since the untouched tree has no faults, a fault found after
// planting comes from the planted file.
TEST_F(FixtureTree, KeepsItsLayers) { EXPECT_TRUE(Faults().empty()) << Lines(Faults()); }

struct PlantedCase {
  const char* path;
  const char* text;
  const char* fault;
};

// Joins the fixture with the case parameter, so SetUp writes the whole clean tree before each
// single file is planted.
class PlantedInclude : public FixtureTree, public ::testing::WithParamInterface<PlantedCase> {};

// Asks for exactly one fault, which shows both that the planted file is caught and that it does
// not set off reports about its neighbours.
TEST_P(PlantedInclude, IsReportedWithItsFileLineAndArrow) {
  Write(GetParam().path, GetParam().text);
  const std::vector<std::string> faults = Faults();
  ASSERT_EQ(faults.size(), 1u) << Lines(faults);
  EXPECT_EQ(faults[0], GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedInclude,
    ::testing::Values(
        PlantedCase{"shell/popup.cpp", "#include <map>\n#include \"field/mob_hit.h\"\n",
                    "src/shell/popup.cpp:2 includes \"field/mob_hit.h\": shell may not use field"},
        PlantedCase{"shell/sound.cpp", "#include <SDL_mixer.h>\n",
                    "src/shell/sound.cpp:1 includes <SDL_mixer.h>: shell may not use SDL"},
        PlantedCase{"platform/render/sprite.cpp", "#include <box2d/box2d.h>\n",
                    "src/platform/render/sprite.cpp:1 includes <box2d/box2d.h>: platform/render may not use BOX2D"},
        PlantedCase{"platform/sdl/window.h", "#pragma once\n#include <SDL.h>\n",
                    "src/app/main.cpp:1 includes \"platform/sdl/window.h\", which brings SDL out of platform/sdl"},
        PlantedCase{"shell/audio.cpp", "#include <gtest/gtest.h>\n",
                    "src/shell/audio.cpp:1 includes <gtest/gtest.h>, a header of no library in the layer table"},
        PlantedCase{"shell/audio.cpp", "#include \"audio.h\"\n",
                    "src/shell/audio.cpp:1 includes \"audio.h\", which is no file of src/ (includes are paths from "
                    "src/)"},
        PlantedCase{"boss/boss_controller.cpp", "#include \"shell/game_manager.h\"\n",
                    "src/boss/boss_controller.cpp is in no folder of the layer table"}));

TEST_F(FixtureTree, AnAllowanceLetsOneFolderReachAConfinedLibrary) {
  Write("platform/sdl/window.h", "#pragma once\n#include <SDL.h>\n");
  Write("app/sdl_hint.cpp", "#include <SDL_hints.h>\n");
  // One fault is for main.cpp, which now receives SDL through window.h, the other for
  // sdl_hint.cpp, which includes an SDL header directly. The allowance below has to clear both
  // kinds.
  ASSERT_EQ(Faults().size(), 2u) << Lines(Faults());
  // The fixture table ends with a newline, so the appended text is read as a line of its own.
  const ParsedTable parsed = ParseLayerTable(std::string(kFixtureTable) + "allow app: SDL\n");
  ASSERT_TRUE(parsed.errors.empty()) << Lines(parsed.errors);
  table = parsed.table;
  EXPECT_TRUE(Faults().empty()) << Lines(Faults());
}

// Each text holds one mistake and must give one error. The cycle a -> b -> c -> a could be entered
// from three folders but is to be reported once, starting at a.
TEST(LayerTableText, RefusesCyclesUnknownNamesAndConfinedLibrariesElsewhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"a: b\nb: c\nc: a\n", "the table has a cycle: a -> b -> c -> a"},
      {"a: b\n", "a uses b, which is neither a folder nor a library of the table"},
      {"a:\nb: a X\nlibrary X: headers x/\nconfine X: a\n", "b uses X, which is confined to a"},
      {"a:\na: b\nb:\n", "folder a is named twice"},
      {"a b c\n", "line 1 has no colon: a b c"},
      {"a:\nallow a: X\n", "allow names X, which is not confined"},
  };
  for (const Case& c : cases) {
    const ParsedTable parsed = ParseLayerTable(c.text);
    ASSERT_EQ(parsed.errors.size(), 1u) << c.text << Lines(parsed.errors);
    EXPECT_EQ(parsed.errors[0], c.error);
  }
}

// The fixture tree's build: each folder its library, each linking what it includes.
constexpr const char* kFixtureTargets = R"(target engine_core platform/core
SOURCES
LINK_LIBRARIES
INTERFACE_LINK_LIBRARIES
target engine_sdl platform/sdl
SOURCES window.cpp
LINK_LIBRARIES engine_core;SDL2::SDL2
INTERFACE_LINK_LIBRARIES engine_core;$<LINK_ONLY:SDL2::SDL2>
target engine_physics platform/physics
SOURCES world.cpp
LINK_LIBRARIES engine_core;box2d::box2d
INTERFACE_LINK_LIBRARIES engine_core;$<LINK_ONLY:box2d::box2d>
target game_shell shell
SOURCES
LINK_LIBRARIES engine_core
INTERFACE_LINK_LIBRARIES engine_core
target game_progression progression
SOURCES
LINK_LIBRARIES game_shell;$<TARGET_NAME_IF_EXISTS:engine_core>
INTERFACE_LINK_LIBRARIES game_shell
target game_field field
SOURCES mob_hit.cpp
LINK_LIBRARIES game_progression
INTERFACE_LINK_LIBRARIES game_progression
target dotori app
SOURCES main.cpp
LINK_LIBRARIES engine_sdl;game_field
INTERFACE_LINK_LIBRARIES
)";

// Adds a build description to the fixture tree, so the links in the text are compared with the
// includes on disk.
class FixtureBuild : public FixtureTree {
 protected:
  std::vector<std::string> LinkFaults(const std::string& targets_text) const {
    return CheckLinks(table, ParseBuildTargets(targets_text), ReadSourceTree(tree.path()));
  }
  // The fixture's build with one line replaced.
  static std::string With(const std::string& line, const std::string& replacement) {
    // Replaces the first match alone. The search text must be long enough to pick the right line:
    // "LINK_LIBRARIES game_shell;" with its semicolon matches the private list of
    // game_progression, not its public one.
    std::string text = kFixtureTargets;
    const std::size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return text.replace(at, line.size(), replacement);
  }
};

TEST_F(FixtureBuild, LinksWhatItIncludes) {
  EXPECT_TRUE(LinkFaults(kFixtureTargets).empty()) << Lines(LinkFaults(kFixtureTargets));
}

// In the first case mob_hit.cpp reaches progression, shell and platform/core through its headers,
// while game_field now links just game_shell and, through it, engine_core. That leaves progression
// as the one folder without a link. The second case makes game_field and game_progression link
// each other, so it also shows that the link walk ends on a cycle.
TEST_F(FixtureBuild, ReportsEachLinkThatBreaksTheLayers) {
  struct Case {
    std::string targets;
    const char* fault;
  };
  const std::vector<Case> cases = {
      // An include that compiles only because the header is inline.
      {With("SOURCES mob_hit.cpp\nLINK_LIBRARIES game_progression", "SOURCES mob_hit.cpp\nLINK_LIBRARIES game_shell"),
       "src/field/mob_hit.cpp uses progression, but game_field links no library of that folder"},
      {With("LINK_LIBRARIES game_shell;", "LINK_LIBRARIES game_field;game_shell;"),
       "game_progression links game_field: progression may not use field"},
      {With("INTERFACE_LINK_LIBRARIES engine_core;$<LINK_ONLY:SDL2::SDL2>",
            "INTERFACE_LINK_LIBRARIES engine_core;SDL2::SDL2"),
       "engine_sdl links SDL2::SDL2 publicly, so SDL reaches dotori in app"},
      {With("LINK_LIBRARIES engine_core;SDL2::SDL2", "LINK_LIBRARIES engine_core;SDL2::SDL2;Threads::Threads"),
       "engine_sdl links Threads::Threads, which is no target of src/ and no library of the layer table"},
      {With("SOURCES main.cpp", "SOURCES"), "src/app/main.cpp is built by no target of src/"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = LinkFaults(c.targets);
    ASSERT_EQ(faults.size(), 1u) << c.fault << "\n" << Lines(faults);
    EXPECT_EQ(faults[0], c.fault);
  }
}

// SDL linked publicly inside platform/sdl is fine while a private link keeps it from the app.
TEST_F(FixtureBuild, APublicSdlLinkStopsAtAPrivateOne) {
  std::string text = With("INTERFACE_LINK_LIBRARIES engine_core;$<LINK_ONLY:SDL2::SDL2>",
                          "INTERFACE_LINK_LIBRARIES engine_core;SDL2::SDL2");
  const std::string app_links = "LINK_LIBRARIES engine_sdl;game_field";
  // The app now gets platform/sdl by way of engine_frontend, so whether SDL reaches it depends on
  // how that target links engine_sdl.
  text.replace(text.find(app_links), app_links.size(), "LINK_LIBRARIES engine_frontend;game_field");
  // The last property line is left off on purpose; each expectation below adds its own.
  text += "target engine_frontend platform/sdl\nSOURCES\nLINK_LIBRARIES engine_sdl\n";

  EXPECT_TRUE(LinkFaults(text + "INTERFACE_LINK_LIBRARIES $<LINK_ONLY:engine_sdl>\n").empty());
  // With the public link, usage runs from dotori to engine_frontend to engine_sdl. engine_frontend
  // receives SDL too but lives in platform/sdl, its home, so dotori is the one target reported.
  EXPECT_EQ(LinkFaults(text + "INTERFACE_LINK_LIBRARIES engine_sdl\n"),
            std::vector<std::string>{"engine_sdl links SDL2::SDL2 publicly, so SDL reaches dotori in app"});
}

}  // namespace
}  // namespace layers
