#include <gtest/gtest.h>

#include "app/options.h"

namespace dotori::app {
namespace {

TEST(OptionsTest, HeadlessRunFlags) {
  auto p = ParseOptions({"--headless", "--seconds", "12.5", "--seed", "7", "--script", "s.txt", "--dump-state",
                         "--data-dir", "/tmp/x"});
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->headless);
  EXPECT_DOUBLE_EQ(*p.options->seconds, 12.5);
  EXPECT_EQ(*p.options->seed, 7u);
  EXPECT_EQ(p.options->script_path, "s.txt");
  EXPECT_TRUE(p.options->dump_state);
  EXPECT_EQ(p.options->data_dir, "/tmp/x");
}

TEST(OptionsTest, UnknownFlagOrBadValueExitsTwoWithUsage) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--frobnicate"}, {"--seconds", "-1"}, {"--seconds", "abc"}, {"save"}, {"nrbf", "dump"}}) {
    auto p = ParseOptions(args);
    EXPECT_FALSE(p.options) << args[0];
    EXPECT_EQ(p.exit_code, 2);
    EXPECT_TRUE(p.output_is_error);
    EXPECT_NE(p.output.find("Usage: dotori"), std::string::npos);
  }
}

TEST(OptionsTest, Subcommands) {
  auto inspect = ParseOptions({"save", "inspect", "--data-dir", "d"});
  ASSERT_TRUE(inspect.options);
  EXPECT_EQ(inspect.options->mode, Mode::SaveInspect);
  EXPECT_EQ(inspect.options->data_dir, "d");
  auto dump = ParseOptions({"nrbf", "dump", "f.b64", "--base64"});
  ASSERT_TRUE(dump.options);
  EXPECT_EQ(dump.options->mode, Mode::NrbfDump);
  EXPECT_EQ(dump.options->nrbf_file, "f.b64");
  EXPECT_TRUE(dump.options->nrbf_base64);
}

TEST(OptionsTest, HelpExitsZero) {
  auto p = ParseOptions({"--help"});
  EXPECT_FALSE(p.options);
  EXPECT_EQ(p.exit_code, 0);
  EXPECT_FALSE(p.output_is_error);
}

}  // namespace
}  // namespace dotori::app
