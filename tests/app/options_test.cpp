/*
 * Calls ParseOptions directly, without starting the program. A successful parse fills `options`;
 * otherwise the result carries an exit code, a text and whether that text is an error. The tests
 * cover accepted flags and limits, refused values, subcommands and help.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace dotori::app {
namespace {

TEST(OptionsTest, HeadlessRunFlags) {
  auto p = ParseOptions({"--headless", "--seconds", "12.5", "--seed", "7", "--script", "s.txt", "--dump-state",
                         "--data-dir", "/tmp/x"});
  // ASSERT and not EXPECT, because the lines below dereference `options`.
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->headless);
  EXPECT_DOUBLE_EQ(*p.options->seconds, 12.5);
  EXPECT_EQ(*p.options->seed, 7u);
  EXPECT_EQ(p.options->script_path, "s.txt");
  EXPECT_TRUE(p.options->dump_state);
  EXPECT_EQ(p.options->data_dir, "/tmp/x");
}

TEST(OptionsTest, UnknownFlagOrMissingSubcommandExitsTwoWithUsage) {
  // An unknown flag, and two subcommands cut short: "save" without its action and "nrbf dump"
  // without its file.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--frobnicate"}, {"save"}, {"nrbf", "dump"}}) {
    auto p = ParseOptions(args);
    EXPECT_FALSE(p.options) << args[0];
    EXPECT_EQ(p.exit_code, 2);
    EXPECT_TRUE(p.output_is_error);
    // These mistakes get the usage text, unlike a bad value, which gets one line starting with
    // "dotori: ".
    EXPECT_NE(p.output.find("Usage: dotori"), std::string::npos);
    EXPECT_EQ(p.output.find("Options:"), std::string::npos) << "the whole help is not printed: " << p.output;
  }
}

// Each bad value: exit 2 and exactly one line that names the flag and what it allows.
TEST(OptionsTest, ABadValueIsOneLineNamingTheFlag) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The rows aim at what lenient number parsing lets through. strtod accepts "nan", "inf" and
  // "0x10"; strtoull accepts "+5" and " 7", and turns "-1" into 18446744073709551615. Most
  // --headless rows also give --seconds, since --headless without a length is an error of its own
  // and would hide the one under test.
  const Case cases[] = {
      {{"--headless", "--seconds", "nan"}, "--seconds takes a number of seconds from 0 to 86400"},
      {{"--headless", "--seconds", "inf"}, "--seconds takes"},
      {{"--headless", "--seconds", "-inf"}, "--seconds takes"},
      {{"--headless", "--seconds", "1e12"}, "--seconds takes"},
      {{"--headless", "--seconds", "86400.5"}, "--seconds takes"},
      {{"--headless", "--seconds", "abc"}, "--seconds takes"},
      {{"--headless", "--seconds", "-1"}, "--seconds takes"},
      {{"--headless", "--seconds", "0x10"}, "--seconds takes"},
      {{"--headless", "--seconds", ""}, "--seconds takes"},
      {{"--headless", "--seconds", "1", "--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615"},
      {{"--headless", "--seconds", "1", "--seed", "-2"}, "--seed takes"},
      {{"--headless", "--seconds", "1", "--seed", "1.5"}, "--seed takes"},
      {{"--headless", "--seconds", "1", "--seed", "1e3"}, "--seed takes"},
      {{"--headless", "--seconds", "1", "--seed", "+5"}, "--seed takes"},
      {{"--headless", "--seconds", "1", "--seed", "18446744073709551616"}, "--seed takes"},
      {{"--headless", "--seconds", "1", "--seed", "99999999999999999999999"}, "--seed takes"},
      {{"--headless", "--seconds", "1", "--seed", " 7"}, "--seed takes"},
      {{"--width", "abc"}, "--width takes whole pixels from 320 to 7680"},
      {{"--height", "100"}, "--height takes whole pixels from 240 to 4320"},
      {{"--headless", "--seconds", "1", "--data-dir", ""}, "--data-dir needs a folder name"},
      {{"save", "inspect", "--data-dir", ""}, "--data-dir needs a folder name"},
      {{"--headless", "--script", ""}, "--script needs a file name"},
      {{"--scene", ""}, "--scene needs a scene name"},
      {{"--headless", "--seconds", "1", "--screenshot", "x.png"}, "--screenshot needs a window"},
      {{"--headless"}, "--headless needs --seconds N or --script FILE"},
      {{"--headless", "--seconds", "1", "--profile", ""}, "--profile needs a file name (or - for standard error)"},
  };
  for (const Case& c : cases) {
    auto p = ParseOptions(c.args);
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_FALSE(p.options) << shown;
    EXPECT_EQ(p.exit_code, 2) << shown;
    EXPECT_TRUE(p.output_is_error) << shown;
    // The message must start with this text. A row may give just the beginning, so the full
    // wording is checked once per flag and the other rows stay short.
    EXPECT_EQ(p.output.rfind(std::string("dotori: ") + c.says, 0), 0u) << shown << " -> " << p.output;
    // The first newline is the last character, so there is exactly one line and it is ended.
    EXPECT_EQ(p.output.find('\n'), p.output.size() - 1) << "not one line: " << p.output;
  }
}

TEST(OptionsTest, ValuesAtTheirLimitsAreAccepted) {
  // The upper limits are inclusive: 86400 seconds is one day, and the seed is 2^64 - 1. The table
  // above refuses 86400.5 and 2^64.
  auto p = ParseOptions({"--headless", "--seconds", "86400", "--seed", "18446744073709551615", "--width", "7680"});
  ASSERT_TRUE(p.options) << p.output;
  EXPECT_DOUBLE_EQ(*p.options->seconds, 86400.0);
  EXPECT_EQ(*p.options->seed, 18446744073709551615u);
  EXPECT_EQ(p.options->window_width, 7680);
  // Zero is a real value for both flags and must not be taken for "not given"; the optionals keep
  // the two apart.
  auto zero = ParseOptions({"--headless", "--seconds", "0", "--seed", "0"});
  ASSERT_TRUE(zero.options) << zero.output;
  EXPECT_DOUBLE_EQ(*zero.options->seconds, 0.0);
  EXPECT_EQ(*zero.options->seed, 0u);
  // Exponents are allowed for seconds, where 1e3 is 1000, but refused for a seed. Leading zeros in
  // a seed do no harm: 007 is 7.
  auto exponent = ParseOptions({"--headless", "--seconds", "1e3", "--seed", "007"});
  ASSERT_TRUE(exponent.options) << exponent.output;
  EXPECT_DOUBLE_EQ(*exponent.options->seconds, 1000.0);
  EXPECT_EQ(*exponent.options->seed, 7u);
}

TEST(OptionsTest, Subcommands) {
  auto inspect = ParseOptions({"save", "inspect", "--data-dir", "d"});
  ASSERT_TRUE(inspect.options);
  EXPECT_EQ(inspect.options->mode, Mode::SaveInspect);
  EXPECT_EQ(inspect.options->data_dir, "d");
  // The file is a positional argument, and --base64 may follow it.
  auto dump = ParseOptions({"nrbf", "dump", "f.b64", "--base64"});
  ASSERT_TRUE(dump.options);
  EXPECT_EQ(dump.options->mode, Mode::NrbfDump);
  EXPECT_EQ(dump.options->nrbf_file, "f.b64");
  EXPECT_TRUE(dump.options->nrbf_base64);
}

TEST(OptionsTest, HelpExitsZeroAndStatesTheLimits) {
  auto p = ParseOptions({"--help"});
  // Help yields no options either, so missing options alone do not mean failure; the exit code and
  // output_is_error tell the two apart.
  EXPECT_FALSE(p.options);
  EXPECT_EQ(p.exit_code, 0);
  EXPECT_FALSE(p.output_is_error);
  // The help must state the same limits that the parser enforces, so a changed limit has to be
  // changed in the help too.
  EXPECT_NE(p.output.find("0 to 86400"), std::string::npos) << p.output;
  EXPECT_NE(p.output.find("at most 1 MiB"), std::string::npos) << p.output;
  EXPECT_NE(p.output.find("--profile FILE"), std::string::npos) << p.output;
}

TEST(OptionsTest, ProfileGoesToAFileOrStandardError) {
  auto file = ParseOptions({"--headless", "--seconds", "1", "--profile", "frames.txt"});
  ASSERT_TRUE(file.options) << file.output;
  EXPECT_EQ(file.options->profile_path, "frames.txt");
  auto err = ParseOptions({"--headless", "--seconds", "1", "--profile", "-"});
  ASSERT_TRUE(err.options) << err.output;
  // "-" is kept as the path itself and compared with the shared constant, not replaced by a
  // separate flag.
  EXPECT_EQ(err.options->profile_path, kProfileToStandardError);
  auto none = ParseOptions({"--headless", "--seconds", "1"});
  ASSERT_TRUE(none.options);
  // An empty path means no profile was asked for. That works because an explicit empty name is
  // refused as a bad value.
  EXPECT_TRUE(none.options->profile_path.empty());
}

}  // namespace
}  // namespace dotori::app
