/*
 * Checks what the UI asks the render device to draw. The fixture installs a headless device that
 * records its calls, together with a temporary asset folder holding small picture files. A test
 * builds boxes on the canvas, calls Draw() to render one frame, and compares the recorded calls,
 * triangles and clips with positions worked out by hand. At the default output of 1920 x 1080 a
 * canvas unit is one pixel; tests that need another scale call Resize() before drawing.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/null_render_device.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_drawing.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "ui_test_scene.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// The headless device, also keeping the triangles and clips a frame asked for.
class RecordingDevice : public NullRenderDevice {
 public:
  using NullRenderDevice::NullRenderDevice;
  // Owns its vertices, so a test can read them after the frame is over.
  struct Triangles {
    TextureId texture;
    std::vector<Vertex> vertices;
  };
  void BeginFrame(Color clear) override {
    NullRenderDevice::BeginFrame(clear);
    // Emptied at the start of a frame, so after a draw both lists describe that frame alone.
    triangles.clear();
    clips.clear();
  }
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices) override {
    // A span only refers to the caller's vertices, so they are copied here.
    triangles.push_back({texture, {vertices.begin(), vertices.end()}});
  }
  void SetClip(std::optional<RectI> clip) override {
    NullRenderDevice::SetClip(clip);
    // An empty value means that clipping was taken off; it is kept too, so tests can see that it
    // happened.
    clips.push_back(clip);
  }
  std::vector<Triangles> triangles;
  std::vector<std::optional<RectI>> clips;
};

// A 64 x 32 picture as far as the headless device reads it: the PNG signature and header.
void WritePngHeader(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // The eight signature bytes, the header chunk's length of 13 and its name, then width and height
  // with the high byte first: 64 becomes 0, 0, 0, 64. It stops after the height, so it serves only
  // a reader that wants no more than the size.
  const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                static_cast<unsigned char>(w >> 24), static_cast<unsigned char>(w >> 16),
                                static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w),
                                static_cast<unsigned char>(h >> 24), static_cast<unsigned char>(h >> 16),
                                static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h)};
  out.write(reinterpret_cast<const char*>(head), sizeof head);
}

using Kind = NullRenderDevice::DrawCall::Kind;

class UiDrawingTest : public UiSceneTest {
 protected:
  UiDrawingTest() {
    assets_ = folder_.path();
    WritePngHeader(assets_ / "Images/Item/0004.png", 64, 32);
    Resize(1920, 1080);
  }
  // Takes the device out of the global Graphics before the members are destroyed, so the next test
  // does not start with this one's.
  ~UiDrawingTest() override { Graphics::Uninstall(); }

  // Replaces the device with a new one, so nothing recorded by the old one carries over. Call it
  // before Draw(), since a list that Draw() returned belongs to the device that made it.
  void Resize(int w, int h) {
    device_ = std::make_shared<RecordingDevice>(assets_, FontPaths{}, w, h);
    device_->SetRecording(true);
    Graphics::Install(device_, assets_);
  }
  // Renders straight away without ticking the scene. The result is a reference to the device's own
  // list and not a copy, so read it before drawing or resizing again.
  const std::vector<NullRenderDevice::DrawCall>& Draw() {
    scene_.Service<RenderSystem>().DrawFrame(*device_);
    return device_->Calls();
  }

  // Declared first so that it is destroyed last, after the device that was given its path.
  test_support::TempFolder folder_;
  std::filesystem::path assets_;
  std::shared_ptr<RecordingDevice> device_;
};

TEST_F(UiDrawingTest, ParentsFirstThenChildrenInSiblingOrder) {
  GameObject& window = Box("Window", canvas(), {100, 100, 800, 600});
  window.AddComponent<Image>().color = Color{10, 10, 10, 255};
  Box("Icon", window, {20, 20, 64, 64}).AddComponent<Image>().SetSprite("Images/Item/0004");
  Box("Name", window, {100, 20, 400, 64}).AddComponent<Label>().SetText("Lv. 120");
  Box("Later", canvas(), {0, 0, 50, 50}).AddComponent<Image>().color = Color{1, 2, 3, 255};
  const auto& calls = Draw();
  // The window and its two children come before its later sibling, although that one is on the
  // same level as the window.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, Kind::Fill);
  EXPECT_EQ(calls[0].color, (Color{10, 10, 10, 255}));
  EXPECT_EQ(calls[1].kind, Kind::Texture);
  // Positions add up through the parents: 100 for the window and 20 for the icon.
  EXPECT_FLOAT_EQ(calls[1].dest.x, 120.0f);
  EXPECT_FLOAT_EQ(calls[1].dest.w, 64.0f);
  EXPECT_EQ(calls[2].kind, Kind::Text);
  EXPECT_EQ(calls[2].text, "Lv. 120");
  EXPECT_FLOAT_EQ(calls[2].dest.x, 200.0f);
  EXPECT_EQ(calls[3].color, (Color{1, 2, 3, 255}));
}

TEST_F(UiDrawingTest, TheCanvasIsScaledUniformlyWithBars) {
  Resize(1280, 1024);  // 2/3 of the canvas wide; bars above and below
  Box("Box", canvas(), {300, 150, 600, 300}).AddComponent<Image>();
  Box("Text", canvas(), {0, 0, 600, 300}).AddComponent<Label>().SetText("x");
  const auto& calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  // The canvas is 1080 * 2/3 = 720 high on this output, which leaves 152 above and below.
  const float bar = (1024.0f - 720.0f) / 2.0f;
  // 300 * 2/3. Only the vertical positions have a bar added.
  EXPECT_FLOAT_EQ(calls[0].dest.x, 200.0f);
  EXPECT_FLOAT_EQ(calls[0].dest.y, bar + 100.0f);
  EXPECT_FLOAT_EQ(calls[0].dest.w, 400.0f);
  EXPECT_FLOAT_EQ(calls[0].dest.h, 200.0f);
  const TextureInfo measured = device_->MeasureText("x", TextStyle{});
  EXPECT_FLOAT_EQ(calls[1].dest.y, bar);
  // The text is measured at its canvas size and the result is scaled, hence the small tolerance.
  EXPECT_NEAR(calls[1].dest.h, static_cast<float>(measured.height) * 2.0f / 3.0f, 1e-3f);
}

TEST_F(UiDrawingTest, AScaledObjectScalesItsChildrenAndText) {
  GameObject& popup = Box("Popup", canvas(), {0, 0, 400, 200});
  popup.GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
  // At half scale around its centre the popup covers 100 to 300 across and 50 to 150 down, which
  // is where the child's corner lands.
  popup.SetLocalPosition({200, 100});  // centred on (200, 100)
  popup.SetLocalScale({0.5f, 0.5f});
  Box("Child", popup, {0, 0, 100, 100}).AddComponent<Image>();
  Box("Caption", popup, {0, 0, 400, 100}).AddComponent<Label>().SetText("x");
  const auto& calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FLOAT_EQ(calls[0].dest.x, 100.0f);
  EXPECT_FLOAT_EQ(calls[0].dest.y, 50.0f);
  EXPECT_FLOAT_EQ(calls[0].dest.w, 50.0f);
  const TextureInfo measured = device_->MeasureText("x", TextStyle{});
  EXPECT_NEAR(calls[1].dest.h, static_cast<float>(measured.height) * 0.5f, 1e-3f);
}

TEST_F(UiDrawingTest, ARadialShadeIsAFanOfTriangles) {
  GameObject& button = Box("SkillButton", canvas(), {300, 300, 150, 150});
  auto& shade = Box("Shade", button, {0, 0, 150, 150}).AddComponent<Image>();
  shade.fill_method = Image::FillMethod::Radial;
  shade.color = Color{0, 0, 0, 160};
  shade.SetFillAmount(0.25f);
  Draw();
  ASSERT_EQ(device_->triangles.size(), 1u);
  const auto& t = device_->triangles[0];
  EXPECT_FALSE(t.texture);
  // A quarter turn clockwise from the top passes one corner, so it takes two triangles of three
  // vertices, each starting at the centre.
  ASSERT_EQ(t.vertices.size(), 6u);
  EXPECT_FLOAT_EQ(t.vertices[0].position.x, 375.0f);  // the centre
  EXPECT_FLOAT_EQ(t.vertices[0].position.y, 375.0f);
  EXPECT_FLOAT_EQ(t.vertices[1].position.y, 300.0f);  // the top middle
  EXPECT_EQ(t.vertices[0].color, (Color{0, 0, 0, 160}));

  shade.SetFillAmount(0.0f);
  Draw();
  // An amount of zero draws no triangles at all, not flat ones.
  EXPECT_TRUE(device_->triangles.empty());
}

TEST_F(UiDrawingTest, ATexturedRadialFillMapsThePicture) {
  auto& img = Box("Icon", canvas(), {0, 0, 100, 100}).AddComponent<Image>();
  img.SetSprite("Images/Item/0004");
  img.fill_method = Image::FillMethod::Radial;
  img.SetFillAmount(1.0f);
  Draw();
  ASSERT_EQ(device_->triangles.size(), 1u);
  const auto& t = device_->triangles[0];
  EXPECT_TRUE(t.texture);
  // A full turn starts and ends at the top middle. The four corners on the way split it into five
  // pieces.
  ASSERT_EQ(t.vertices.size(), 15u);  // five triangles
  EXPECT_FLOAT_EQ(t.vertices[0].uv.x, 0.5f);
  EXPECT_FLOAT_EQ(t.vertices[0].uv.y, 0.5f);
  EXPECT_FLOAT_EQ(t.vertices[2].uv.x, 1.0f);  // the top-right corner
  EXPECT_FLOAT_EQ(t.vertices[2].uv.y, 0.0f);
}

TEST_F(UiDrawingTest, AGaugeShowsItsFilledPart) {
  auto& hp = Box("HpGauge", canvas(), {100, 50, 400, 30}).AddComponent<Image>();
  hp.fill_method = Image::FillMethod::Horizontal;
  hp.SetFillAmount(0.25f);
  auto& exp = Box("ExpGauge", canvas(), {100, 100, 400, 30}).AddComponent<Image>();
  exp.SetSprite("Images/Item/0004");
  exp.fill_method = Image::FillMethod::Horizontal;
  exp.SetFillAmount(0.5f);
  const auto& calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  // The box is 400 wide and only the filled quarter is drawn; the empty part gets no call of its
  // own.
  EXPECT_FLOAT_EQ(calls[0].dest.w, 100.0f);
  EXPECT_FLOAT_EQ(calls[1].dest.w, 200.0f);
}

TEST_F(UiDrawingTest, ASlicedFrameKeepsItsCorners) {
  // Both files have to exist before the Resize() below, which makes the device that will read
  // them.
  WritePngHeader(assets_ / "UI/window.png", 30, 30);
  std::ofstream(assets_ / "UI/window.json") << R"({"slice": [10, 10, 10, 10]})";
  Resize(1920, 1080);  // a fresh picture cache
  Box("Window", canvas(), {100, 100, 500, 300}).AddComponent<Image>().SetSprite("UI/window");
  Box("Small", canvas(), {0, 0, 10, 300}).AddComponent<Image>().SetSprite("UI/window");
  const auto& calls = Draw();
  // Pieces are recorded row by row, three to a row. The narrow box loses its middle column, so it
  // has two in each of three rows.
  ASSERT_EQ(calls.size(), 9u + 6u);
  EXPECT_FLOAT_EQ(calls[0].dest.w, 10.0f);   // top-left corner
  // 500 less a border of 10 on each side; the middle's height is 300 less 20 in the same way.
  EXPECT_FLOAT_EQ(calls[1].dest.w, 480.0f);  // top edge
  EXPECT_FLOAT_EQ(calls[4].dest.x, 110.0f);  // middle
  EXPECT_FLOAT_EQ(calls[4].dest.h, 280.0f);
  // The far edges are at 600 and 400, less the border of 10.
  EXPECT_FLOAT_EQ(calls[8].dest.x, 590.0f);  // bottom-right corner
  EXPECT_FLOAT_EQ(calls[8].dest.y, 390.0f);
  // Too narrow for both side borders: they shrink to share the width, and the middle goes.
  EXPECT_FLOAT_EQ(calls[9].dest.w, 5.0f);
}

TEST_F(UiDrawingTest, ASlicedFramesPiecesSitOnWholePixelsAndMeet) {
  WritePngHeader(assets_ / "UI/panel.png", 64, 64);
  std::ofstream(assets_ / "UI/panel.json") << R"({"slice": [20, 20, 20, 20]})";
  Resize(1280, 720);  // 2/3 of the canvas: every edge falls between output pixels
  // Scaled, the left edge falls at 67.13 and the top at 33.53, so rounding has something to do in
  // both directions.
  const RectF box{100.7f, 50.3f, 1270.0f, 820.0f};
  Box("Window", canvas(), box).AddComponent<Image>().SetSprite("UI/panel");
  const auto& calls = Draw();
  ASSERT_EQ(calls.size(), 9u);
  auto whole = [](float v) { return v == std::round(v); };
  for (const auto& call : calls) {
    EXPECT_TRUE(whole(call.dest.x) && whole(call.dest.y) && whole(call.dest.w) && whole(call.dest.h));
  }
  auto piece = [&calls](int row, int col) { return calls[static_cast<std::size_t>(row * 3 + col)].dest; };
  // i picks one of the three rows or columns, and j one of the two joints along it. The same pair
  // checks a horizontal joint and, with the indices swapped, a vertical one.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      // Side by side and one above the other: no gap, no overlap.
      EXPECT_FLOAT_EQ(piece(i, j).x + piece(i, j).w, piece(i, j + 1).x);
      EXPECT_FLOAT_EQ(piece(i, j).y, piece(i, j + 1).y);
      EXPECT_FLOAT_EQ(piece(j, i).y + piece(j, i).h, piece(j + 1, i).y);
      EXPECT_FLOAT_EQ(piece(j, i).x, piece(j + 1, i).x);
    }
  }
  const float scale = 2.0f / 3.0f;
  EXPECT_FLOAT_EQ(calls[0].dest.x, std::round(box.x * scale));
  EXPECT_FLOAT_EQ(calls[8].dest.x + calls[8].dest.w, std::round((box.x + box.w) * scale));
  // The edge itself is rounded: 870.3 * 2/3 = 580.2 gives 580. Rounding the top to 34 and the
  // height to 547 separately would end at 581.
  EXPECT_FLOAT_EQ(calls[8].dest.y + calls[8].dest.h, std::round((box.y + box.h) * scale));
  for (const float border : {calls[0].dest.w, calls[0].dest.h, calls[8].dest.w, calls[8].dest.h}) {
    // 20 * 2/3 is 13.33, so a border may come out a pixel either way once its edges are rounded.
    EXPECT_NEAR(border, 20.0f * scale, 1.0f);  // 20 picture pixels stay 20 canvas units
  }
}

TEST_F(UiDrawingTest, AMissingPictureDrawsThePlaceholder) {
  Box("Icon", canvas(), {0, 0, 64, 64}).AddComponent<Image>().SetSprite("Images/Item/9999");
  const auto& calls = Draw();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].kind, Kind::Fill);
  EXPECT_EQ(calls[0].color, kPlaceholderColor);
}

TEST_F(UiDrawingTest, AScrollListDrawsOnlyInsideItsViewport) {
  GameObject& viewport = Box("Viewport", canvas(), {100, 100, 300, 200});
  auto& list = viewport.AddComponent<ScrollList>();
  GameObject& content = Box("Content", viewport, {0, 0, 300, 1000});
  list.SetContent(*content.GetComponent<UiRect>());
  Box("Shown", content, {0, 0, 300, 100}).AddComponent<Image>().color = Color{1, 1, 1, 255};
  Box("Below", content, {0, 500, 300, 100}).AddComponent<Image>().color = Color{2, 2, 2, 255};
  const auto& calls = Draw();
  // The second box starts 500 down in a viewport 200 high, so it is left out altogether and not
  // just clipped.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].color, (Color{1, 1, 1, 255}));
  ASSERT_EQ(device_->clips.size(), 2u);
  EXPECT_EQ(device_->clips[0], (RectI{100, 100, 300, 200}));
  // The clip is lifted after the list, so that whatever is drawn next is not cut to the viewport.
  EXPECT_EQ(device_->clips[1], std::nullopt);
}

TEST_F(UiDrawingTest, AFadingLabelFadesItsTaggedColoursToo) {
  auto& label = Box("Msg", canvas(), {0, 0, 800, 100}).AddComponent<Label>();
  label.SetText("a<color=#FF0000>b</color>");
  label.color = Color::WithAlpha(Color::White(), 0.5f);
  const auto& calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(calls[0].color, (Color{255, 255, 255, 128}));
  // The tag replaces the red, green and blue, while the alpha still comes from the label.
  EXPECT_EQ(calls[1].color, (Color{255, 0, 0, 128}));
}

TEST_F(UiDrawingTest, HiddenAndDisabledDrawNothing) {
  Box("Hidden", canvas(), {0, 0, 10, 10}).AddComponent<Image>();
  scene_.Find("Hidden")->SetActive(false);
  Box("Disabled", canvas(), {0, 0, 10, 10}).AddComponent<Image>().SetEnabled(false);
  // Switched on and enabled, but fully transparent, so it is skipped as well.
  Box("Clear", canvas(), {0, 0, 10, 10}).AddComponent<Image>().color = Color{0, 0, 0, 0};
  EXPECT_TRUE(Draw().empty());
}

TEST_F(UiDrawingTest, ALongKoreanTextWrapsInsideItsBox) {
  auto& label = Box("Info", canvas(), {0, 0, 300, 400}).AddComponent<Label>();
  label.SetText("<b>[잠재 : 레어]</b>\n공격력 +10%\n봉인된 장비는 못팔아.. 장착중인 장비는 못팔아..");
  const auto& calls = Draw();
  // Two line breaks make three lines, and the last is too long for 300, so at least one more
  // follows.
  ASSERT_GE(calls.size(), 4u);
  // Below zero, so that a first line at the very top passes.
  float last_y = -1.0f;
  for (const auto& c : calls) {
    // Half a pixel of slack for rounding.
    EXPECT_LE(c.dest.x + c.dest.w, 300.5f) << c.text;
    // Spans on one line may share a y, but none may go back up.
    EXPECT_GE(c.dest.y, last_y);
    last_y = c.dest.y;
  }
  // The preferred height has to reach past the top of the last line.
  EXPECT_GT(label.PreferredHeight(), calls.back().dest.y);
}

}  // namespace
}  // namespace engine
