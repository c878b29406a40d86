/*
 * Checks the render device that works without a window: what it reports about pictures in an asset
 * folder, and how it measures text. Text sizes come from the real font when its files are found
 * and from a fixed rule when they are not, and both paths are tested.
 */
#include "platform/headless/null_render_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdl/sdl_fonts.h"
#include "test_assets.h"

namespace engine {
namespace {

TEST(NullRenderDevice, KnowsWhichPicturesExistAndTheirSizeWithoutDrawing) {
  render_test::TempAssets assets;
  assets.Picture("Mob/mob03/run_0", 40, 24, render_test::kRed);
  // The extension is right but the content is not, so the name alone must not make a load succeed.
  assets.Text("Images/NotAPicture.png", "hello, I am text");
  NullRenderDevice device(assets.path());
  const auto run = device.LoadTexture("Mob/mob03/run_0");
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(device.Info(*run).width, 40);
  EXPECT_EQ(device.Info(*run).height, 24);
  EXPECT_EQ(device.LoadTexture("Mob/mob03/run_0"), run);
  EXPECT_FALSE(device.LoadTexture("Mob/mob03/run_9").has_value());
  EXPECT_FALSE(device.LoadTexture("Images/NotAPicture").has_value());
  // An id that no load returned has size zero.
  EXPECT_EQ(device.Info(TextureId{77}).width, 0);
  EXPECT_FALSE(device.SaveScreenshot("/tmp/never.png"));
}

TEST(NullRenderDevice, MeasuresTextWithTheRealFontSoLayoutMatchesTheWindow) {
  render_test::TempAssets assets;
  NullRenderDevice device(assets.path());
  ASSERT_TRUE(device.HasRealFont());
  std::string error;
  auto fonts = SdlFonts::Open(FontPaths{}, error);
  ASSERT_NE(fonts, nullptr) << error;
  const TextStyle style{48, true, Color::White()};
  const std::string line = "<b>레벨 업!</b> 도토리 사냥";
  const TextureInfo headless = device.MeasureText(line, style);
  const TextureInfo real = fonts->Measure(line, 48, true);
  EXPECT_EQ(headless.width, real.width);
  EXPECT_EQ(headless.height, real.height);
  EXPECT_GT(headless.width, 0);
  EXPECT_EQ(device.MeasureText("", style).width, 0);
}

TEST(NullRenderDevice, WithoutTheFontItMeasuresByAFixedRuleAndSaysSoOnce) {
  // The memory of lines already logged outlives a device, so it is cleared first.
  ResetLogOnce();
  std::vector<std::string> log;
  SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
  render_test::TempAssets assets;
  // The asset folder holds no fonts. Two devices are opened, yet one line is expected between
  // them.
  NullRenderDevice device(assets.path(), FontPaths::InFolder(assets.path()));
  NullRenderDevice again(assets.path(), FontPaths::InFolder(assets.path()));
  // The sink refers to the local log, so it is removed before an ASSERT can leave the test early.
  SetLogSink({});
  EXPECT_FALSE(device.HasRealFont());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("fonts-nanum"), std::string::npos);
  // Narrow characters take half the size, Hangul the full size.
  const TextureInfo size = device.MeasureText("ab 가나", TextStyle{20, false, Color::White()});
  // At size 20, "a", "b" and the space take 10 each, the two syllables 20 each.
  EXPECT_EQ(size.width, 30 + 40);
  EXPECT_EQ(size.height, 23);
}

}  // namespace
}  // namespace engine
