/*
 * Follows a script from text to simulated input: ParseScript turns text into commands that keep
 * their line numbers, LoadScript does so for a file, and ScriptPlayer plays the commands frame by
 * frame. The player tests read the result back from engine::Input, which is shared static state,
 * so each of them resets it first. Every simulated frame calls Input::BeginFrame and then the
 * player's BeginFrame with the game time in seconds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/script.h"
#include "app/script_player.h"
#include "platform/input/input.h"
#include "support/temp_folder.h"

namespace dotori::app {
namespace {

TEST(ScriptParseTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  auto r = ParseScript(
      "# walk right, jump\n"
      "\n"
      "hold Right\r\n"
      "wait 2.5\n"
      "press Space\n"
      "release Right\n"
      "click Canvas/Hud/InventoryButton\n"
      "tap 960 540\n"
      "stick -1 0.5\n"
      "type 도토리\n"
      "dump\n"
      "screenshot out.png");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.lines.size(), 10u);
  EXPECT_EQ(r.lines[0].line_number, 3);
  EXPECT_EQ(std::get<HoldCommand>(r.lines[0].command).key, engine::Key::Right);
  EXPECT_DOUBLE_EQ(std::get<WaitCommand>(r.lines[1].command).seconds, 2.5);
  EXPECT_EQ(std::get<ClickCommand>(r.lines[4].command).target, "Canvas/Hud/InventoryButton");
  EXPECT_EQ(std::get<TypeCommand>(r.lines[7].command).text, "도토리");
}

TEST(ScriptParseTest, ABadLineNamesItsNumber) {
  struct Case {
    const char* text;
    const char* error_start;
  };
  // Lines before the faulty one count towards its number even when blank. The literal with \xff is
  // split because the hex escape would otherwise take in the B after it. Bad UTF-8 is refused even
  // inside a comment.
  const Case cases[] = {
      {"wait 1\nhold Banana\n", "line 2: unknown key"},
      {"wait\n", "line 1: wait needs"},
      {"wait -3\n", "line 1: wait needs"},
      {"wait 1x\n", "line 1: wait needs"},
      {"\n\njump\n", "line 3: unknown command"},
      {"stick 2 0\n", "line 1: stick axes"},
      {"tap 10\n", "line 1: tap needs"},
      {"click\n", "line 1: click needs"},
      {"wait 86401\n", "line 1: wait needs"},
      {"wait 1e300\n", "line 1: wait needs"},
      {"wait 1\ntype A\xff" "B\n", "line 2: not UTF-8 text"},
      {"type \xed\xa0\x80\n", "line 1: not UTF-8 text"},  // a surrogate
      {"type \xc0\xaf\n", "line 1: not UTF-8 text"},      // an overlong '/'
      {"# \xff comment\n", "line 1: not UTF-8 text"},
  };
  for (const Case& c : cases) {
    auto r = ParseScript(c.text);
    EXPECT_FALSE(r.ok()) << c.text;
    // rfind from position 0 can match only at the start, so this is a prefix test and the rest of
    // the message is free.
    EXPECT_EQ(r.error.rfind(c.error_start, 0), 0u) << r.error;
  }
}

TEST(ScriptLoadTest, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
  test_support::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "a-folder");
  // The first line takes 7 bytes, so kMaxScriptBytes - 7 newlines land exactly on the limit and
  // one more makes the file a byte too big. The padding is blank lines, which is why a single
  // command comes back.
  const auto at_limit = folder.Write("at-limit.script", "wait 1\n" + std::string(kMaxScriptBytes - 7, '\n'));
  const auto too_big = folder.Write("too-big.script", "wait 1\n" + std::string(kMaxScriptBytes - 6, '\n'));
  struct Case {
    std::filesystem::path path;
    const char* error;
  };
  const Case cases[] = {
      {folder.path() / "a-folder", "it is a folder"},
      {folder.path() / "missing.script", "no such file"},
      {"/dev/null", "it is not a regular file"},
      {too_big, "it is larger than 1 MiB"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadScript(c.path.string()).error, c.error) << c.path;
  const ScriptParseResult read = LoadScript(at_limit.string());
  EXPECT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.lines.size(), 1u);
}

TEST(ScriptPlayerTest, PressLastsOneFrameAndWaitsCountGameTime) {
  engine::Input::Reset();
  auto parsed = ParseScript("press Space\nwait 0.05\nhold Left\n");
  ScriptPlayer player(parsed.lines, {});
  const double frame = 1.0 / 60.0;
  double now = 0.0;
  engine::Input::BeginFrame();
  player.BeginFrame(now);
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Space));
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::Left));
  // The frames at 1/60 and 2/60 s fall short of the 0.05 s wait, so Left must stay up.
  for (int i = 0; i < 2; ++i) {
    now += frame;
    engine::Input::BeginFrame();
    player.BeginFrame(now);
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::Space));
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::Left));
  }
  now += frame;  // 0.05 s: three frames
  engine::Input::BeginFrame();
  player.BeginFrame(now);
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::Left));
  EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTest, AScriptEndingInAWaitRunsUntilTheWaitIsOver) {
  engine::Input::Reset();
  ScriptPlayer player(ParseScript("hold Left\nwait 0.5\n").lines, {});
  const double frame = 1.0 / 60.0;
  int frames = 0;
  // The cap of 100 frames ends the loop if the player never finishes, so the count fails instead
  // of the test hanging.
  for (double now = 0.0; !player.Finished() && frames < 100; now += frame, ++frames) {
    engine::Input::BeginFrame();
    player.BeginFrame(now);
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::Left));
  }
  EXPECT_EQ(frames, 31);  // 0.5 s: the frames at 0 to 30/60
}

TEST(ScriptPlayerTest, ClickOnAMissingObjectIsReportedWithItsLine) {
  engine::Input::Reset();
  std::string reported;
  ScriptPlayer::Hooks hooks;
  hooks.locate = [](std::string_view) { return std::optional<engine::Vec2>{}; };
  hooks.error = [&](const std::string& m) { reported = m; };
  // A wait of 0 costs no frame, so the click is reached, and fails, within the single BeginFrame
  // below.
  ScriptPlayer player(ParseScript("wait 0\nclick Nowhere\n").lines, hooks);
  engine::Input::BeginFrame();
  player.BeginFrame(0.0);
  EXPECT_EQ(player.ErrorCount(), 1);
  EXPECT_EQ(reported, "script line 2: nothing to click named \"Nowhere\"");
}

TEST(ScriptPlayerTest, ClickPressesThenReleasesThePointerAtTheTarget) {
  engine::Input::Reset();
  ScriptPlayer::Hooks hooks;
  hooks.locate = [](std::string_view) { return std::optional<engine::Vec2>(engine::Vec2{100.0f, 200.0f}); };
  ScriptPlayer player(ParseScript("click Button").lines, hooks);
  engine::Input::BeginFrame();
  player.BeginFrame(0.0);
  EXPECT_TRUE(engine::Input::Pointer().pressed);
  EXPECT_EQ(engine::Input::Pointer().position, (engine::Vec2{100.0f, 200.0f}));
  // A click takes two frames: down at the located point in the first, up in the second.
  engine::Input::BeginFrame();
  player.BeginFrame(1.0 / 60.0);
  EXPECT_TRUE(engine::Input::Pointer().released);
  EXPECT_FALSE(engine::Input::Pointer().down);
}

}  // namespace
}  // namespace dotori::app
