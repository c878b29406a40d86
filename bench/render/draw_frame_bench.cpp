// A drawn frame: 2,000 sprites and 50 labels through the scene's drawing pass, in a real window
// (run it under a display, or xvfb-run -a), plus the pass alone on the null device.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/headless/null_render_device.h"
#include "platform/render/canvas_pass.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"

namespace {

using namespace engine;

constexpr int kSprites = 2000;
constexpr int kLabels = 50;
constexpr int kPictures = 8;

// Round 32-pixel pictures with transparent corners, so every blit blends like game art does.
std::filesystem::path MakePictures() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "dotori-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return std::filesystem::path{};
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "Bench");
    for (int p = 0; p < kPictures; ++p) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          const int dx = x - 16;
          const int dy = y - 16;
          const Uint32 inside = dx * dx + dy * dy < 15 * 15 ? 0xff000000u : 0u;
          const Uint32 rgb = (static_cast<Uint32>(40 + p * 25) << 16) | (static_cast<Uint32>(x * 8) << 8) |
                             static_cast<Uint32>(y * 8);
          const Uint32 v = inside | rgb;
          std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
        }
      }
      IMG_SavePNG(s, (root / ("Bench/ball_" + std::to_string(p) + ".png")).string().c_str());
      SDL_FreeSurface(s);
    }
    // An opaque backdrop the size of the view at 32 pixels a unit.
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 576, 320, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(back, nullptr, 0xff304060u);
    IMG_SavePNG(back, (root / "Bench/backdrop.png").string().c_str());
    SDL_FreeSurface(back);
    return root;
  }();
  return dir;
}

class Labels : public CanvasPass {
 public:
  void DrawCanvas(RenderDevice& device, const CanvasMapping& mapping) override {
    for (int i = 0; i < kLabels; ++i) {
      const Vec2 at{40.0f + static_cast<float>(i % 5) * 370.0f, 40.0f + static_cast<float>(i / 5) * 100.0f};
      const std::string text = "도토리 " + std::to_string(i) + " 골드 12,345 G";
      device.DrawText(text, TextStyle{36, i % 3 == 0, Color{255, 240, 200, 255}}, mapping.ToOutput(at),
                      mapping.Scale());
    }
  }
  CanvasPassRegistration registration;
};

// 2,000 sprites spread over the view; `units` is each sprite's size in world units.
void BuildField(Scene& scene, float units) {
  Random::Seed(7);
  for (int i = 0; i < kSprites; ++i) {
    GameObject& o = scene.CreateObject("sprite");
    o.SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f)});
    o.SetLocalScale({(i % 2 == 0 ? 1.0f : -1.0f) * units, units});
    auto& s = o.AddComponent<SpriteRenderer>("Bench/ball_" + std::to_string(i % kPictures));
    s.SetSortingOrder(i % 7);
  }
}

// Args: 0 = the driver SDL picks, 1 = the software renderer named; sprite size in 1/100 units.
void BM_DrawnFrame(benchmark::State& state) {
  const bool software = state.range(0) == 1;
  const float units = static_cast<float>(state.range(1)) / 100.0f;
  std::string error;
  auto window = SdlWindow::Open(SdlWindowOptions{}, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto fonts = SdlFonts::Open(FontPaths{}, error);
  auto device = fonts ? SdlRenderDevice::Create(*window, MakePictures(), std::move(fonts),
                                                SdlRenderOptions{software ? "software" : "", false}, error)
                      : nullptr;
  if (!device) {
    state.SkipWithError(error.c_str());
    return;
  }
  SdlRenderDevice& sdl = *device;
  state.SetLabel(sdl.DriverName());
  Graphics::Install(std::shared_ptr<SdlRenderDevice>(std::move(device)), MakePictures());
  {
    Scene scene;
    BuildField(scene, units);
    Labels labels;
    auto& system = scene.Service<RenderSystem>();
    labels.registration = system.AddCanvasPass(labels);
    system.DrawFrame(sdl);  // warm: pictures loaded, pre-scaled copies and label textures made
    for (auto _ : state) {
      SDL_PumpEvents();
      system.DrawFrame(sdl);
    }
  }
  Graphics::Uninstall();
}
// 0.44 units is 32 pixels on a 720-pixel-high window; 1 unit (72 pixels) is the game's scale.
BENCHMARK(BM_DrawnFrame)->Args({0, 44})->Args({0, 100})->Args({1, 44})->Args({1, 100})->Unit(benchmark::kMillisecond);

// What the field shows at once: the backdrop, 41 mobs, 300 drops and the HUD's labels.
void BM_FieldFrame(benchmark::State& state) {
  std::string error;
  auto window = SdlWindow::Open(SdlWindowOptions{}, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto fonts = SdlFonts::Open(FontPaths{}, error);
  auto device = fonts ? SdlRenderDevice::Create(*window, MakePictures(), std::move(fonts), SdlRenderOptions{"", false}, error)
                      : nullptr;
  if (!device) {
    state.SkipWithError(error.c_str());
    return;
  }
  SdlRenderDevice& sdl = *device;
  state.SetLabel(sdl.DriverName());
  Graphics::Install(std::shared_ptr<SdlRenderDevice>(std::move(device)), MakePictures());
  {
    Scene scene;
    scene.CreateObject("backdrop").AddComponent<SpriteRenderer>("Bench/backdrop").SetSortingOrder(-100);
    Random::Seed(11);
    for (int i = 0; i < 341; ++i) {
      GameObject& o = scene.CreateObject(i < 41 ? "mob" : "drop");
      o.SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.0f, 3.0f)});
      const float size = i < 41 ? 1.5f : 0.5f;
      o.SetLocalScale({(i % 2 == 0 ? 1.0f : -1.0f) * size, size});
      o.AddComponent<SpriteRenderer>("Bench/ball_" + std::to_string(i % kPictures));
    }
    Labels labels;
    auto& system = scene.Service<RenderSystem>();
    labels.registration = system.AddCanvasPass(labels);
    system.DrawFrame(sdl);
    for (auto _ : state) {
      SDL_PumpEvents();
      system.DrawFrame(sdl);
    }
  }
  Graphics::Uninstall();
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMillisecond);

// One new 30-character line a frame: the text cache's cold cost.
void BM_ColdLabel(benchmark::State& state) {
  std::string error;
  auto fonts = SdlFonts::Open(FontPaths{}, error);
  auto device = fonts ? SdlRenderDevice::CreateOffscreen(1280, 720, MakePictures(), std::move(fonts), error) : nullptr;
  if (!device) {
    state.SkipWithError(error.c_str());
    return;
  }
  long long n = 0;
  device->BeginFrame(Color::Black());
  for (auto _ : state) {
    const std::string text = "경험치 " + std::to_string(n++) + " 획득! 레벨 업까지 남은 경험치 99%";
    device->DrawText(text, TextStyle{36, false, Color::White()}, Vec2{10.0f, 10.0f}, 1.0f);
  }
  device->EndFrame();
}
BENCHMARK(BM_ColdLabel)->Unit(benchmark::kMillisecond);

// The same 30-character line every frame: drawn from the cache.
void BM_WarmLabel(benchmark::State& state) {
  std::string error;
  auto fonts = SdlFonts::Open(FontPaths{}, error);
  auto device = fonts ? SdlRenderDevice::CreateOffscreen(1280, 720, MakePictures(), std::move(fonts), error) : nullptr;
  if (!device) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string text = "경험치 12345 획득! 레벨 업까지 남은 경험치 99%";
  device->BeginFrame(Color::Black());
  for (auto _ : state) device->DrawText(text, TextStyle{36, false, Color::White()}, Vec2{10.0f, 10.0f}, 1.0f);
  device->EndFrame();
}
BENCHMARK(BM_WarmLabel)->Unit(benchmark::kMicrosecond);

// The drawing pass alone (ordering, placement, culling) on the headless device.
void BM_HeadlessPass(benchmark::State& state) {
  auto device = std::make_shared<NullRenderDevice>(MakePictures());
  Graphics::Install(device, MakePictures());
  {
    Scene scene;
    BuildField(scene, 1.0f);
    auto& system = scene.Service<RenderSystem>();
    for (auto _ : state) system.DrawFrame(*device);
  }
  Graphics::Uninstall();
}
BENCHMARK(BM_HeadlessPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
