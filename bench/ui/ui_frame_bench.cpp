// The UI's share of a frame with the inventory open: 132 slots (frame, icon, count text) in a
// scrolled grid, the selected piece's long rich text, and the heads-up display's labels and gauges,
// laid out, given the pointer and drawn through the headless device with the real font.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/headless/null_render_device.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace engine;

constexpr int kSlots = 132;

// Makes a child of parent placed by r alone, since the leading pairs given to Place are zero. The
// returned object already has its UiRect, so callers add just the visual or input components.
GameObject& Box(Scene& scene, const char* name, GameObject& parent, RectF r) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<UiRect>().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
  return o;
}

void BuildHud(Scene& scene, GameObject& canvas) {
  auto& hp = Box(scene, "HpGauge", canvas, {20, 20, 400, 30}).AddComponent<Image>();
  hp.fill_method = Image::FillMethod::Horizontal;
  hp.SetFillAmount(0.7f);
  auto& exp = Box(scene, "ExpGauge", canvas, {0, 1060, 1920, 20}).AddComponent<Image>();
  exp.fill_method = Image::FillMethod::Horizontal;
  exp.SetFillAmount(0.3f);
  const char* texts[] = {"1234 / 5678", "45.6 %", "1,234,567 G", "120", "[ 도토리 ]", "02시간 05분",
                         "DEX 추가 EXP : +3.7%", "타임어택 추가 EXP : +12%", "포션 추가 EXP : +0%",
                         "환생 추가 EXP : +25%"};
  // Rows are 40 high and step by 44, leaving a gap of 4: the ten texts start at y = 60, 104 and so
  // on to 456.
  float y = 60;
  for (const char* t : texts) {
    Box(scene, "HudText", canvas, {20, y, 500, 40}).AddComponent<Label>().SetText(t);
    y += 44;
  }
  for (int i = 0; i < 3; ++i) {
    // The buttons sit at x = 1500, 1630 and 1760, each 120 wide with 10 between. The shade is a
    // child of its button, so its rectangle starts at 0, 0 and covers the button exactly.
    GameObject& button = Box(scene, "Skill", canvas, {1500.0f + 130.0f * static_cast<float>(i), 900, 120, 120});
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    auto& shade = Box(scene, "Shade", button, {0, 0, 120, 120}).AddComponent<Image>();
    shade.fill_method = Image::FillMethod::Radial;
    shade.SetFillAmount(0.4f);
  }
}

void BuildInventory(Scene& scene, GameObject& canvas) {
  GameObject& window = Box(scene, "InventoryPopup", canvas, {300, 80, 1320, 920});
  window.AddComponent<Image>();
  GameObject& viewport = Box(scene, "Viewport", window, {40, 40, 760, 840});
  auto& list = viewport.AddComponent<ScrollList>();
  GameObject& content = Box(scene, "Content", viewport, {0, 0, 0, 0});
  auto& grid = content.AddComponent<GridLayout>();
  // Five cells and four gaps take 5 * 140 + 4 * 10 = 740, which fits the 760-wide viewport. The
  // 132 slots need 27 rows, 27 * 140 + 26 * 10 = 4040 high against a viewport of 840, so most of
  // the list lies outside it.
  grid.cell_size = {140, 140};
  grid.spacing = {10, 10};
  grid.columns = 5;
  list.SetContent(*content.GetComponent<UiRect>());
  for (int i = 0; i < kSlots; ++i) {
    GameObject& slot = scene.CreateObject(std::to_string(i), &content);
    // Slots get a UiRect without a Place call, because the grid on their parent decides where they
    // go.
    slot.AddComponent<UiRect>();
    slot.AddComponent<Image>();
    slot.AddComponent<Button>();
    // The icon is inset by 10 on each side of the 140 cell. The count text is the icon's child and
    // fills its last 40 units, from 80 to 120.
    GameObject& icon = Box(scene, "Icon", slot, {10, 10, 120, 120});
    icon.AddComponent<Image>().SetSprite("Images/Item/0000");
    // Counts run from 0 to 36 and then repeat, so the slots mix one-digit and two-digit texts.
    Box(scene, "Count", icon, {0, 80, 120, 40}).AddComponent<Label>().SetText(std::to_string(i % 37));
  }
  auto& info = Box(scene, "ItemInfo", window, {840, 120, 440, 760}).AddComponent<Label>();
  info.SetText(
      "<b>[무기]</b>\n레벨 제한 : 120\n공격력 : +245\nSTR : +30\nDEX : +30\n업그레이드 가능 횟수 : 3\n"
      "<color=#F1EB31>\n\n<b>[잠재 : 유니크]</b></color>\n공격력 : +9%\n보스 공격력 : +30%\nSTR : +12%\n"
      "<color=#03A1F3>\n\n<b>[추가 잠재 : 레어]</b></color>\nLUK : +6\n공격력 : +10\n");
}

// Shared set-up for both benchmarks. Time and input are global, so they are reset first to keep
// one run's state out of the next, and the device is installed before any widget is built. The
// member keeps its own share of the device so that BM_UiDraw can pass it to DrawFrame.
struct UiBench {
  UiBench() {
    Time::ResetForTests();
    Input::Reset();
    device = std::make_shared<NullRenderDevice>(std::filesystem::temp_directory_path(), FontPaths{}, 1280, 720);
    Graphics::Install(device, std::filesystem::temp_directory_path());
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    BuildHud(scene, canvas);
    BuildInventory(scene, canvas);
  }
  ~UiBench() { Graphics::Uninstall(); }
  Scene scene;
  std::shared_ptr<NullRenderDevice> device;
};

void BM_UiLayoutAndPointer(benchmark::State& state) {
  UiBench b;
  UiSystem& ui = b.scene.Service<UiSystem>();
  Input::SetPointerPosition({600, 500});
  for (auto _ : state) {
    // Layout and the hit test are timed together. The pointer rests on the same point that
    // TopMostAt is asked about, and DoNotOptimize keeps the otherwise unused answer from being
    // dropped.
    ui.LateFrame();
    benchmark::DoNotOptimize(ui.TopMostAt({600, 500}));
  }
}
BENCHMARK(BM_UiLayoutAndPointer)->Unit(benchmark::kMicrosecond);

void BM_UiDraw(benchmark::State& state) {
  UiBench b;
  RenderSystem& render = b.scene.Service<RenderSystem>();
  // Makes sure the UI system exists in the scene before the first draw; the reference itself is
  // not needed here.
  b.scene.Service<UiSystem>();
  render.DrawFrame(*b.device);  // texts measured once, as a running game has them
  for (auto _ : state) render.DrawFrame(*b.device);
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
