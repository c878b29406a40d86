// The real executable, as a child process in a folder of its own: every bad flag value and every
// unusable script is refused with one line and exit 2 before anything is written to disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Wraps an argument in single quotes for the shell. Nothing can be escaped inside single quotes,
// so a quote in the text closes them, adds an escaped quote and opens them again: it's becomes
// 'it'\''s'.
std::string Quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

struct ChildRun {
  int exit_code = -1;
  std::string err;
};

// Runs dotori in `folder` with its default data folder pointed inside `folder`/xdg.
ChildRun RunDotori(const fs::path& folder, const std::vector<std::string>& args,
                   const std::string& environment = "SDL_VIDEODRIVER=dummy") {
  // The cd makes relative names such as "a-folder" or "ok.script" resolve inside `folder`.
  // `environment` is left unquoted on purpose: it may hold several words for env, as the run
  // without a display needs.
  std::string command = "cd " + Quoted(folder.string()) + " && env " + environment + " XDG_DATA_HOME=" +
                        Quoted((folder / "xdg").string()) + " " + Quoted(DOTORI_EXECUTABLE);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  // The redirections belong to the env command after the cd, so both files land in `folder`.
  command += " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  ChildRun run;
  // std::system returns a wait status, not the exit code itself. An abnormal end gives -1, which
  // matches none of the expected codes.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = test_support::ReadBytes(folder / "err.txt");
  return run;
}

TEST(DotoriFlagsTest, BadValuesAreOneLineExitTwoAndLeaveNoSaveBehind) {
  struct Case {
    std::vector<std::string> args;
    const char* says;  // the start of the one line after "dotori: "
  };
  // One byte over the limit: 1048577 bytes. It is all '#', so the size is what the expected
  // message complains about.
  const std::string big(1024 * 1024 + 1, '#');
  const Case cases[] = {
      {{"--headless", "--seconds", "nan"}, "--seconds takes a number of seconds from 0 to 86400, not \"nan\""},
      {{"--headless", "--seconds", "1e12"}, "--seconds takes"},
      {{"--headless", "--seconds", "abc"}, "--seconds takes"},
      {{"--headless", "--seconds", "1", "--seed", "-1"}, "--seed takes a whole number"},
      {{"--headless", "--seconds", "1", "--seed", "1.5"}, "--seed takes"},
      {{"--headless", "--seconds", "1", "--seed", "1e3"}, "--seed takes"},
      {{"--headless", "--seconds", "1", "--seed", "18446744073709551616"}, "--seed takes"},
      {{"--headless", "--script", "a-folder"}, "--script \"a-folder\": it is a folder"},
      {{"--headless", "--script", "big.script"}, "--script \"big.script\": it is larger than 1 MiB"},
      {{"--headless", "--script", "latin1.script"}, "--script \"latin1.script\": line 2: not UTF-8 text"},
      {{"--headless", "--script", "missing.script"}, "--script \"missing.script\": no such file"},
      {{"--headless", "--script", "shot.script"}, "--script \"shot.script\": line 1: screenshot needs a window"},
      {{"--headless", "--seconds", "1", "--screenshot", "x.png"}, "--screenshot needs a window"},
      {{"--headless", "--seconds", "1", "--scene", "Nowhere"}, "--scene: unknown scene \"Nowhere\""},
      {{"--scene", "Nowhere"}, "--scene: unknown scene \"Nowhere\""},
      {{"--headless", "--seconds", "1", "--script", "bad-line.script"}, "--script \"bad-line.script\": line 1:"},
      {{"--headless", "--seconds", "1", "--profile", "a-folder"}, "--profile \"a-folder\": not a file in an existing folder"},
      {{"--headless", "--seconds", "1", "--profile", "no-such-folder/p.txt"}, "--profile \"no-such-folder/p.txt\": not a file"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so that a data folder made by one case cannot be blamed on the
    // next.
    test_support::TempFolder folder;
    fs::create_directories(folder.path() / "a-folder");
    folder.Write("big.script", big);
    // The byte E9 opens a three-byte sequence in UTF-8, and the newline after it cannot continue
    // one. It stands on the second line, which is the line the message must name.
    folder.Write("latin1.script", "wait 1\ntype caf\xe9\n");
    folder.Write("shot.script", "screenshot x.png\n");
    folder.Write("bad-line.script", "jump\n");
    std::vector<std::string> args = c.args;
    // This folder is named but not created here, so finding it after the run proves that the
    // program made it.
    args.insert(args.end(), {"--data-dir", (folder.path() / "data").string()});
    const ChildRun run = RunDotori(folder.path(), args);
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(run.exit_code, 2) << shown << ": " << run.err;
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(run.err.rfind(std::string("dotori: ") + c.says, 0), 0u) << shown << ": " << run.err;
    // The first newline must be the last character. Empty output would slip through, since npos
    // equals size() - 1 wrapped around, but the check above has already failed on it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown << " is not one line: " << run.err;
    EXPECT_FALSE(fs::exists(folder.path() / "data")) << shown << " created the data folder";
    // XDG_DATA_HOME points here, so this catches a run that ignored --data-dir.
    EXPECT_FALSE(fs::exists(folder.path() / "xdg")) << shown << " created the default data folder";
  }
}

// An empty name must not fall back to the default folder, neither for a game run nor for the save
// subcommand.
TEST(DotoriFlagsTest, AnEmptyDataFolderIsRefusedNotTheDefault) {
  test_support::TempFolder folder;
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--headless", "--seconds", "1", "--data-dir", ""}, {"save", "inspect", "--data-dir", ""}}) {
    const ChildRun run = RunDotori(folder.path(), args);
    EXPECT_EQ(run.exit_code, 2) << run.err;
    EXPECT_EQ(run.err, "dotori: --data-dir needs a folder name, not an empty one\n");
    EXPECT_FALSE(fs::exists(folder.path() / "xdg")) << "the default data folder was used";
  }
}

TEST(DotoriFlagsTest, AWindowRunWithoutADisplayLeavesNoSaveBehind) {
  test_support::TempFolder folder;
  // env -u removes the display variables and the dummy video driver that RunDotori sets by
  // default. The flags themselves are valid, so the expected exit code is 1 and not 2.
  const ChildRun run = RunDotori(folder.path(), {"--seconds", "1", "--data-dir", (folder.path() / "data").string()},
                                 "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_NE(run.err.find("dotori: no display found; run with --headless"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder.path() / "data"));
}

TEST(DotoriFlagsTest, AGoodRunCreatesItsSaveInTheNamedFolder) {
  test_support::TempFolder folder;
  folder.Write("ok.script", "wait 0.1\n");
  // The seed is the largest unsigned 64-bit number; one more is refused in the bad-value test.
  const ChildRun run = RunDotori(folder.path(), {"--headless", "--seed", "18446744073709551615", "--script", "ok.script",
                                            "--data-dir", (folder.path() / "data").string()});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(folder.path() / "data" / "settings.db"));
  EXPECT_FALSE(fs::exists(folder.path() / "xdg"));
}

// The report of a profiled run: what the whole run took and its slowest frames, one per line.
TEST(DotoriFlagsTest, AProfiledRunWritesItsFrameTimesWhenItEnds) {
  test_support::TempFolder folder;
  const ChildRun run = RunDotori(folder.path(), {"--headless", "--seconds", "2", "--seed", "1", "--profile", "frames.txt",
                                                 "--data-dir", (folder.path() / "data").string()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string report = test_support::ReadBytes(folder.path() / "frames.txt");
  // Two seconds at 60 frames a second make 120 frames. The wall time after this prefix varies
  // between runs and is not compared.
  EXPECT_EQ(report.rfind("profile: 120 frames, 2.0 s of game time in ", 0), 0u) << report;
  for (const char* line : {"  frame     p50 ", "  tick      p50 ", "  physics   p50 ", "  rest      p50 ", "slowest frames"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << " missing in\n" << report;
  }
  // "drops" ends the heading of the slowest-frames table, so the rows start right after it.
  const std::size_t table = report.find("drops\n");
  ASSERT_NE(table, std::string::npos) << report;
  std::size_t rows = 0;
  // table + 5 is the heading's own newline, and the search starts one past it, so each newline
  // counted closes one row.
  for (std::size_t at = table + 5; (at = report.find('\n', at + 1)) != std::string::npos;) ++rows;
  EXPECT_EQ(rows, 10u) << report;

  // "-" sends the report to standard error. A second data folder keeps this run from starting on
  // the first one's save.
  const ChildRun to_err = RunDotori(folder.path(), {"--headless", "--seconds", "1", "--seed", "1", "--profile", "-",
                                                    "--data-dir", (folder.path() / "data2").string()});
  ASSERT_EQ(to_err.exit_code, 0) << to_err.err;
  EXPECT_NE(to_err.err.find("profile: 60 frames"), std::string::npos) << to_err.err;
}

}  // namespace
