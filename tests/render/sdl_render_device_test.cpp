#include "platform/sdl/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_drawing.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sdl/sdl_fonts.h"
#include "test_assets.h"

namespace engine {
namespace {

using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::kWhite;

constexpr Color kBlack{0, 0, 0, 255};

struct SdlRenderDeviceTest : ::testing::Test {
  void SetUp() override {
    ResetLogOnce();
    SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    std::string error;
    auto fonts = SdlFonts::Open(FontPaths{}, error);
    ASSERT_NE(fonts, nullptr) << error;
    device = SdlRenderDevice::CreateOffscreen(320, 180, assets.path(), std::move(fonts), error);
    ASSERT_NE(device, nullptr) << error;
  }
  void TearDown() override { SetLogSink({}); }

  Color At(int x, int y) { return device->ReadPixels(RectI{x, y, 1, 1}).at(0); }
  int CountNot(const RectI& area, Color background) {
    int n = 0;
    for (const Color& c : device->ReadPixels(area)) n += c.r != background.r || c.g != background.g || c.b != background.b;
    return n;
  }

  render_test::TempAssets assets;
  std::unique_ptr<SdlRenderDevice> device;
  std::vector<std::string> log;
};

TEST_F(SdlRenderDeviceTest, KoreanTextRendersAsGlyphsNotBoxes) {
  const TextStyle style{32, false, kWhite};
  auto ink = [&](const std::string& text) {
    device->BeginFrame(kBlack);
    device->DrawText(text, style, Vec2{0.0f, 0.0f}, 1.0f);
    return device->ReadPixels(RectI{0, 0, 64, 48});
  };
  device->BeginFrame(kBlack);
  device->DrawText("도토리 사냥", style, Vec2{4.0f, 4.0f}, 1.0f);
  EXPECT_GT(CountNot(RectI{0, 0, 320, 60}, kBlack), 200);

  // Two different syllables differ, and neither is the font's box for a missing character.
  const auto ga = ink("가");
  const auto na = ink("나");
  const auto missing = ink("\xF3\xB0\x80\x80");  // a private-use character the font lacks
  auto same = [](const std::vector<Color>& a, const std::vector<Color>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  };
  EXPECT_FALSE(same(ga, na));
  EXPECT_FALSE(same(ga, missing));
  EXPECT_FALSE(same(na, missing));
}

TEST_F(SdlRenderDeviceTest, TextIsDrawnAtTheCanvasScaleAndCachedByFaceSizeColourAndText) {
  const TextStyle style{48, true, Color{255, 200, 0, 255}};
  const TextureInfo at_reference = device->MeasureText("골드 1,000 G", style);
  device->BeginFrame(kBlack);
  device->DrawText("골드 1,000 G", style, Vec2{0.0f, 0.0f}, 0.5f);
  const std::size_t one = device->CachedTextCount();
  device->DrawText("골드 1,000 G", style, Vec2{0.0f, 60.0f}, 0.5f);
  EXPECT_EQ(device->CachedTextCount(), one);  // warm: drawn from the cache
  TextStyle faded = style;
  faded.color.a = 80;  // fading does not make a new texture
  device->DrawText("골드 1,000 G", faded, Vec2{0.0f, 90.0f}, 0.5f);
  EXPECT_EQ(device->CachedTextCount(), one);
  TextStyle red = style;
  red.color = kRed;
  device->DrawText("골드 1,000 G", red, Vec2{0.0f, 120.0f}, 0.5f);
  EXPECT_EQ(device->CachedTextCount(), one + 1);
  device->EndFrame();
  // Drawn at half the reference size: the ink stays within about half the measured width.
  EXPECT_EQ(CountNot(RectI{at_reference.width / 2 + 4, 0, 320 - at_reference.width / 2 - 4, 40}, kBlack), 0);
  EXPECT_GT(CountNot(RectI{0, 0, at_reference.width / 2 + 4, 40}, kBlack), 50);
}

// An outlined text keeps its glyphs where the plain text has them and adds a dark rim round
// them, which is a texture of its own in the cache.
TEST_F(SdlRenderDeviceTest, AnOutlinedTextHasARimRoundTheSameGlyphs) {
  const Color sky{170, 210, 240, 255};
  const TextStyle plain{40, true, kWhite};
  TextStyle outlined = plain;
  outlined.outline = 3;
  outlined.outline_color = kBlack;
  const auto count = [&](const TextStyle& style, auto ink) {
    device->BeginFrame(sky);
    device->DrawText("레벨 12", style, Vec2{20.0f, 20.0f}, 1.0f);
    int white = 0;
    int dark = 0;
    for (const Color& c : device->ReadPixels(RectI{0, 0, 320, 100})) {
      white += c.r > 240 && c.g > 240 && c.b > 240;
      dark += ink(c);
    }
    device->EndFrame();
    return std::make_pair(white, dark);
  };
  const auto is_dark = [](const Color& c) { return c.r < 40 && c.g < 40 && c.b < 40; };
  const std::size_t before = device->CachedTextCount();
  const auto [plain_white, plain_dark] = count(plain, is_dark);
  const auto [rim_white, rim_dark] = count(outlined, is_dark);
  EXPECT_EQ(device->CachedTextCount(), before + 2);
  EXPECT_EQ(plain_dark, 0);
  EXPECT_GT(rim_dark, plain_white / 2) << "no rim round the glyphs";
  // The glyphs' full-white cores are still there, a little trimmed where the rim's edge blends.
  EXPECT_GT(rim_white, plain_white * 6 / 10);
  EXPECT_LE(rim_white, plain_white);
  // Nothing of the rim lies left of or above the laid-out box by more than the rim.
  device->BeginFrame(sky);
  device->DrawText("레벨 12", outlined, Vec2{20.0f, 20.0f}, 1.0f);
  EXPECT_EQ(CountNot(RectI{0, 0, 16, 100}, sky), 0);
  EXPECT_EQ(CountNot(RectI{0, 0, 320, 16}, sky), 0);
  device->EndFrame();
}

TEST_F(SdlRenderDeviceTest, APictureIsScaledByNearestNeighbourMirroredAndTinted) {
  // Left half red, right half blue.
  assets.Picture("Images/Split", 2, 2, std::vector<Color>{kRed, kBlue, kRed, kBlue});
  assets.Picture("Images/White", 4, 4, kWhite);
  const auto split = device->LoadTexture("Images/Split");
  const auto white = device->LoadTexture("Images/White");
  ASSERT_TRUE(split && white);
  const RectF src{0.0f, 0.0f, 2.0f, 2.0f};
  device->BeginFrame(kBlack);
  device->DrawTexture(*split, src, RectF{0.0f, 0.0f, 64.0f, 64.0f}, 0.0f, false, false, kWhite);
  device->DrawTexture(*split, src, RectF{100.0f, 0.0f, 64.0f, 64.0f}, 0.0f, true, false, kWhite);
  device->DrawTexture(*white, RectF{0.0f, 0.0f, 4.0f, 4.0f}, RectF{200.0f, 0.0f, 9.0f, 9.0f}, 0.0f, false, false,
                      Color{0, 255, 0, 255});
  device->DrawTexture(*white, RectF{0.0f, 0.0f, 4.0f, 4.0f}, RectF{250.0f, 0.0f, 8.0f, 8.0f}, 0.0f, false, false,
                      Color{255, 255, 255, 128});
  EXPECT_EQ(At(31, 10), kRed);  // crisp up to the middle...
  EXPECT_EQ(At(32, 10), kBlue);  // ...no blended seam
  EXPECT_EQ(At(100, 10), kBlue);  // mirrored
  EXPECT_EQ(At(163, 10), kRed);
  EXPECT_EQ(At(204, 4), kGreen);  // tinted
  const Color half = At(254, 4);  // half opaque white over black
  EXPECT_NEAR(half.r, 128, 2);
  device->EndFrame();
}

TEST_F(SdlRenderDeviceTest, TrianglesFillTheirAreaOnly) {
  // The lower-left half of a 40-pixel square, as a radial fill's fan draws its slices.
  const Color fill{250, 40, 40, 255};
  const Vertex corners[] = {{{10.0f, 10.0f}, fill, {}}, {{50.0f, 50.0f}, fill, {}}, {{10.0f, 50.0f}, fill, {}}};
  device->BeginFrame(kBlack);
  device->DrawTriangles(TextureId{}, corners);
  device->DrawTriangles(TextureId{}, std::span<const Vertex>(corners, 2));  // not a whole triangle: nothing
  EXPECT_EQ(At(15, 45), fill);
  EXPECT_EQ(At(45, 15), kBlack);
  device->EndFrame();
}

TEST_F(SdlRenderDeviceTest, ASceneDrawsItsSpritesInOrderAndAMissingOneAsAMagentaBox) {
  assets.Picture("Images/Item/0001", 32, 32, kRed);
  assets.Picture("Images/Item/0002", 32, 32, kBlue);
  Graphics::Install(std::shared_ptr<SdlRenderDevice>(std::move(device)), assets.path());
  auto* sdl = static_cast<SdlRenderDevice*>(Graphics::Device());
  {
    Scene scene;
    auto& top = scene.CreateObject("top").AddComponent<SpriteRenderer>("Images/Item/0002");
    top.SetSortingOrder(1);
    scene.CreateObject("under").AddComponent<SpriteRenderer>("Images/Item/0001");
    GameObject& missing = scene.CreateObject("missing");
    missing.SetPosition({-3.0f, 0.0f});
    missing.AddComponent<SpriteRenderer>("Images/Item/0404");
    auto& system = scene.Service<RenderSystem>();
    system.DrawFrame(*sdl);
    system.DrawFrame(*sdl);
    // 180 px for 10 units: 18 px a unit; the blue one is drawn last, over the red one.
    EXPECT_EQ(sdl->ReadPixels(RectI{160, 90, 1, 1}).at(0), kBlue);
    EXPECT_EQ(sdl->ReadPixels(RectI{160 - 54, 90, 1, 1}).at(0), kPlaceholderColor);
    EXPECT_TRUE(sdl->SaveScreenshot((assets.path() / "shot.png").string()));
  }
  Graphics::Uninstall();
  EXPECT_EQ(log.size(), 1u);
  SDL_Surface* shot = IMG_Load((assets.path() / "shot.png").string().c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 180);
  SDL_FreeSurface(shot);
}

TEST_F(SdlRenderDeviceTest, AMissingOrBrokenPictureIsNoTexture) {
  assets.Text("Images/Bad.png", "not a picture");
  EXPECT_FALSE(device->LoadTexture("Images/None").has_value());
  EXPECT_FALSE(device->LoadTexture("Images/Bad").has_value());
  EXPECT_FALSE(device->SaveScreenshot((assets.path() / "early.png").string()));  // nothing drawn yet
}

TEST(SdlFonts, AMissingFontNamesThePackage) {
  std::string error;
  auto fonts = SdlFonts::Open(FontPaths::InFolder("/nonexistent/fonts"), error);
  EXPECT_EQ(fonts, nullptr);
  EXPECT_NE(error.find("/nonexistent/fonts/NanumGothic.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-nanum"), std::string::npos) << error;
}

TEST(SdlFonts, AnOverridePathIsUsed) {
  render_test::TempAssets folder;
  std::filesystem::copy_file("/usr/share/fonts/truetype/nanum/NanumGothic.ttf", folder.path() / "NanumGothic.ttf");
  std::filesystem::copy_file("/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
                             folder.path() / "NanumGothicBold.ttf");
  std::string error;
  auto fonts = SdlFonts::Open(FontPaths::InFolder(folder.path()), error);
  ASSERT_NE(fonts, nullptr) << error;
  EXPECT_GT(fonts->Measure("도토리", 32, false).width, 0);
  // A file that is no font fails at start, not at the first label.
  render_test::TempAssets broken;
  broken.Text("NanumGothic.ttf", "junk");
  broken.Text("NanumGothicBold.ttf", "junk");
  EXPECT_EQ(SdlFonts::Open(FontPaths::InFolder(broken.path()), error), nullptr);
  EXPECT_NE(error.find("cannot read the font"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
