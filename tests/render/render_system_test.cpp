/*
 * Draws whole frames of a scene on a recording device and checks the calls that come out: their
 * order, place, size, mirroring and colour. The fixture installs the device and a temporary asset
 * folder as the global graphics, sprites name pictures in that folder, and DrawFrame turns the
 * scene into draw calls. Unless a test resizes the device or adds a camera, the output is 1280x720
 * and the view ten units high, so a unit is 72 pixels and the world origin lands on (640, 360).
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"
#include "platform/headless/null_render_device.h"
#include "platform/render/camera2d.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_drawing.h"
#include "platform/render/sprite_renderer.h"
#include "test_assets.h"

namespace engine {
namespace {

using Call = NullRenderDevice::DrawCall;

struct RenderSystemTest : ::testing::Test {
  // Time, the log and the graphics are shared by the whole process, so each test starts by
  // resetting or replacing them.
  void SetUp() override {
    Time::ResetForTests();
    ResetLogOnce();
    SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    assets.Picture("Images/Item/0001", 32, 32, render_test::kRed);
    assets.Picture("Images/Item/0002", 32, 32, render_test::kBlue);
    assets.Picture("Images/Tall", 16, 64, render_test::kGreen);
    // A side file shares the picture's name and sets its pivot and pixels per unit; the Item
    // pictures have none and use the defaults.
    assets.Text("Images/Tall.json", R"({"pivot": [0.5, 0.0], "ppu": 16})");
    device = std::make_shared<NullRenderDevice>(assets.path());
    device->SetRecording(true);
    Graphics::Install(device, assets.path());
  }
  // The sink captures this fixture, so it must be removed before the fixture is destroyed.
  void TearDown() override {
    Graphics::Uninstall();
    SetLogSink({});
  }
  // Adds an object with one SpriteRenderer. The scene holds the object, so the returned reference
  // must not be used after the object is removed.
  SpriteRenderer& Sprite(const std::string& name, const std::string& path, Vec2 at = {}, int order = 0) {
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    auto& s = o.AddComponent<SpriteRenderer>(path);
    s.SetSortingOrder(order);
    return s;
  }
  // Draws one frame and returns a copy of its calls. Tests that count calls over several frames
  // rely on the record starting afresh with each one.
  std::vector<Call> Frame() {
    scene.Service<RenderSystem>().DrawFrame(*device);
    return device->Calls();
  }
  // Keeps only the picture draws, in drawing order; placeholder boxes are fills and do not appear
  // here.
  std::vector<Call> Textures() {
    std::vector<Call> out;
    for (const Call& c : Frame()) {
      if (c.kind == Call::Kind::Texture) out.push_back(c);
    }
    return out;
  }

  render_test::TempAssets assets;
  std::shared_ptr<NullRenderDevice> device;
  std::vector<std::string> log;
  // Declared last, so it is destroyed first, while the device and log still exist, though after
  // TearDown has uninstalled the graphics.
  Scene scene;
};

TEST_F(RenderSystemTest, SpritesDrawBySortingOrderThenByCreation) {
  auto& a = Sprite("a", "Images/Item/0001", {}, 5);
  auto& b = Sprite("b", "Images/Item/0001", {}, -1);
  auto& c = Sprite("c", "Images/Item/0001", {}, 5);
  auto& d = Sprite("d", "Images/Item/0001", {}, 0);
  auto names = [this] {
    std::vector<std::string> out;
    for (SpriteRenderer* s : scene.Service<RenderSystem>().DrawOrder()) out.push_back(s->gameObject().name());
    return out;
  };
  // "a" and "c" tie at 5 and keep their order of creation.
  EXPECT_EQ(names(), (std::vector<std::string>{"b", "d", "a", "c"}));
  a.SetSortingOrder(-2);
  c.SetSortingOrder(-2);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "c", "b", "d"}));
  // An inactive object and a disabled component both drop out of the order.
  b.gameObject().SetActive(false);
  d.SetEnabled(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Textures().size(), 2u);
  c.gameObject().Remove();
  // The removal is checked only after a tick, so it need not take effect at once.
  scene.Tick(0.02f);
  EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
}

TEST_F(RenderSystemTest, AThirtyTwoPixelSpriteIsOneUnitOfATenUnitHighView) {
  Sprite("item", "Images/Item/0001", {0.0f, 0.0f});
  Sprite("right", "Images/Item/0002", {2.0f, 1.0f});
  const auto calls = Textures();
  ASSERT_EQ(calls.size(), 2u);
  // 720 px for 10 units: 72 px a unit, centred on the output.
  EXPECT_EQ(calls[0].dest.x, 640.0f - 36.0f);
  EXPECT_EQ(calls[0].dest.y, 360.0f - 36.0f);
  EXPECT_EQ(calls[0].dest.w, 72.0f);
  EXPECT_EQ(calls[0].dest.h, 72.0f);
  // Two units right is 144 pixels; half the picture's own width then leads back to its left edge.
  EXPECT_EQ(calls[1].dest.x, 640.0f + 144.0f - 36.0f);
  EXPECT_EQ(calls[1].dest.y, 360.0f - 72.0f - 36.0f);  // world y points up
}

TEST_F(RenderSystemTest, TheCameraDecidesWhatIsSeen) {
  Sprite("item", "Images/Item/0001");
  GameObject& cam = scene.CreateObject("Main Camera");
  // The camera moves right and down by one unit, so the picture shifts 72 pixels left and up.
  cam.SetPosition({1.0f, -1.0f});
  cam.AddComponent<Camera2D>();
  auto calls = Textures();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].dest.x, 640.0f - 72.0f - 36.0f);
  EXPECT_EQ(calls[0].dest.y, 360.0f - 72.0f - 36.0f);
  // Half the view is 640 / 72, about 8.9 units wide, so a sprite 30 units away gives no call.
  cam.SetPosition({30.0f, 0.0f});  // far away: nothing to draw
  EXPECT_TRUE(Textures().empty());
}

TEST_F(RenderSystemTest, NegativeScaleMirrorsAboutThePivot) {
  // A 16x64 picture at 16 px a unit with its pivot at the bottom centre: 1 x 4 units standing on
  // its position, whichever way it faces.
  auto& tall = Sprite("hero", "Images/Tall", {0.0f, 0.0f});
  auto calls = Textures();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].flip_x);
  EXPECT_EQ(calls[0].dest.x, 640.0f - 36.0f);
  // Four units are 288 pixels, and the bottom edge rests on y = 360.
  EXPECT_EQ(calls[0].dest.y, 360.0f - 288.0f);
  EXPECT_EQ(calls[0].dest.h, 288.0f);

  // With the pivot halfway across, mirroring sets the flag but leaves the rectangle where it was.
  tall.gameObject().SetLocalScale({-1.0f, 1.0f});
  calls = Textures();
  EXPECT_TRUE(calls[0].flip_x);
  EXPECT_EQ(calls[0].dest.x, 640.0f - 36.0f);

  // A pivot at the left edge: mirrored, the picture hangs to the left of its position.
  tall.SetPivot(Vec2{0.0f, 0.0f});
  calls = Textures();
  EXPECT_EQ(calls[0].dest.x, 640.0f - 72.0f);
  tall.gameObject().SetLocalScale({1.0f, 1.0f});
  calls = Textures();
  EXPECT_EQ(calls[0].dest.x, 640.0f);

  // A parent's mirror counts as well, and so does its size.
  GameObject& root = scene.CreateObject("root");
  root.SetLocalScale({-2.0f, 2.0f});
  // The sprite's own scale is 1 by now, so the mirroring and the doubled width, 2 * 72 = 144, come
  // from the parent alone.
  tall.gameObject().SetParent(&root);
  calls = Textures();
  EXPECT_TRUE(calls[0].flip_x);
  EXPECT_EQ(calls[0].dest.w, 144.0f);
  EXPECT_EQ(calls[0].dest.x, 640.0f - 144.0f);
}

TEST_F(RenderSystemTest, TintAndOpacityReachTheDevice) {
  auto& s = Sprite("item", "Images/Item/0001");
  s.SetColor(Color::WithAlpha(Color::White(), 0.4f));
  auto calls = Textures();
  ASSERT_EQ(calls.size(), 1u);
  // An opacity of 0.4 gives an alpha of 0.4 * 255 = 102.
  EXPECT_EQ(calls[0].color, (Color{255, 255, 255, 102}));
  s.SetOpacity(0.0f);  // fully faded: not drawn at all
  EXPECT_TRUE(Textures().empty());
  EXPECT_FLOAT_EQ(s.opacity(), 0.0f);
}

TEST_F(RenderSystemTest, AMissingPictureDrawsAMagentaBoxAndIsLoggedOnce) {
  Sprite("a", "Images/Item/9999", {-2.0f, 0.0f});
  Sprite("b", "Images/Item/9999", {2.0f, 0.0f});
  Sprite("none", "");  // no sprite set: nothing drawn, nothing logged
  // Two sprites over three frames miss the same picture six times, yet one line is logged.
  for (int i = 0; i < 3; ++i) {
    const auto calls = Frame();
    int boxes = 0;
    for (const Call& c : calls) {
      if (c.kind == Call::Kind::Fill && c.color == kPlaceholderColor) {
        ++boxes;
        // Without a picture to give a size, the box is one unit wide.
        EXPECT_EQ(c.dest.w, 72.0f);
      }
    }
    EXPECT_EQ(boxes, 2);
  }
  ASSERT_EQ(log.size(), 1u);
  // The line gives both the path as the sprite named it and the file that was looked for.
  EXPECT_NE(log[0].find("\"Images/Item/9999\""), std::string::npos);
  EXPECT_NE(log[0].find("Images/Item/9999.png"), std::string::npos);
}

TEST_F(RenderSystemTest, AMissingTemplateShowsAMagentaBox) {
  // No such template is in the asset folder, yet the call must leave something in the scene that
  // draws one box.
  scene.Instantiate("Effect/skill_effect42", nullptr, Vec2{0.0f, 0.0f});
  int boxes = 0;
  for (const Call& c : Frame()) {
    if (c.kind == Call::Kind::Fill && c.color == kPlaceholderColor) ++boxes;
  }
  EXPECT_EQ(boxes, 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Effect/skill_effect42"), std::string::npos);
}

TEST_F(RenderSystemTest, SideFilesGiveNineSliceBorders) {
  // This picture is added after the graphics were installed, so Get must find files that were not
  // there at that time.
  assets.Picture("Images/Panel", 24, 24, render_test::kWhite);
  assets.Text("Images/Panel.json", R"({"slice": [4, 5, 6, 7]})");
  const SpriteFrame& panel = Graphics::Sprites()->Get("Images/Panel");
  ASSERT_TRUE(panel.slice.has_value());
  EXPECT_EQ((*panel.slice)[1], 5.0f);
  // The side file sets only the slice; what it leaves out keeps its default.
  EXPECT_EQ(panel.pixels_per_unit, SpriteFrame::kDefaultPixelsPerUnit);
  assets.Picture("Images/Broken", 8, 8, render_test::kWhite);
  assets.Text("Images/Broken.json", "{ not json");
  EXPECT_FALSE(Graphics::Sprites()->Get("Images/Broken").missing());  // the picture still draws
}

// A canvas pass that fills the canvas and writes its label, so a test can read the order of passes
// from the texts and the viewport from the fill. It keeps its own registration, which a test can
// reset to take the pass out.
class Overlay : public CanvasPass {
 public:
  explicit Overlay(std::string label) : label_(std::move(label)) {}
  void DrawCanvas(RenderDevice& device, const CanvasMapping& mapping) override {
    device.FillRect(mapping.ToOutput(RectF{0.0f, 0.0f, 1920.0f, 1080.0f}), Color{1, 2, 3, 255});
    device.DrawText(label_, TextStyle{}, mapping.ToOutput(Vec2{0.0f, 0.0f}), mapping.Scale());
  }
  CanvasPassRegistration registration;

 private:
  std::string label_;
};

TEST_F(RenderSystemTest, CanvasPassesDrawOverTheWorldInTheirOrder) {
  Sprite("item", "Images/Item/0001");
  Overlay hud("hud");
  Overlay popup("popup");
  auto& system = scene.Service<RenderSystem>();
  // The popup is added first but with the higher number, so "hud" before "popup" can only come
  // from the order value.
  popup.registration = system.AddCanvasPass(popup, 10);
  hud.registration = system.AddCanvasPass(hud, 0);
  auto texts = [this] {
    std::vector<std::string> out;
    const auto calls = Frame();
    EXPECT_EQ(calls.front().kind, Call::Kind::Texture);  // the world first
    for (const Call& c : calls) {
      if (c.kind == Call::Kind::Text) out.push_back(c.text);
    }
    return out;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"hud", "popup"}));
  hud.registration.Reset();
  EXPECT_EQ(texts(), (std::vector<std::string>{"popup"}));
}

TEST_F(RenderSystemTest, ARegistrationMayOutliveTheDrawingSystem) {
  Overlay hud("hud");
  {
    // This scene ends with the block and takes its RenderSystem along, while the overlay and its
    // registration live on.
    Scene other;
    hud.registration = other.Service<RenderSystem>().AddCanvasPass(hud);
    EXPECT_TRUE(hud.registration.Active());
  }
  EXPECT_FALSE(hud.registration.Active());
  hud.registration.Reset();  // nothing left to remove from: harmless
}

TEST_F(RenderSystemTest, ALetterboxedCanvasIsPassedToTheUi) {
  // At 800x600 the canvas shrinks to 800x450, which leaves 75 pixels above and below.
  device->Resize(800, 600);
  Overlay hud("hud");
  hud.registration = scene.Service<RenderSystem>().AddCanvasPass(hud);
  for (const Call& c : Frame()) {
    // The scene has no sprites, so the fill checked here is the overlay's.
    if (c.kind != Call::Kind::Fill) continue;
    EXPECT_EQ(c.dest.y, 75.0f);
    EXPECT_EQ(c.dest.h, 450.0f);
  }
}

}  // namespace
}  // namespace engine
