#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/render/canvas_mapping.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"

// Looking for a display makes SDL open the session bus, whose library keeps a buffer to the end
// (SDL 2.26 never shuts it down); that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

TEST(SdlWindow, OpensTheGameWindowAndDrawsIntoIt) {
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  std::string error;
  auto window = SdlWindow::Open(SdlWindowOptions{}, error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_STREQ(SDL_GetWindowTitle(window->Handle()), "도토리나라");
  EXPECT_TRUE((SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_RESIZABLE) != 0);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());  // kept awake while the game runs

  auto fonts = SdlFonts::Open(FontPaths{}, error);
  ASSERT_NE(fonts, nullptr) << error;
  auto device = SdlRenderDevice::Create(*window, DOTORI_ASSET_DIR, std::move(fonts), SdlRenderOptions{"", false}, error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(device->OutputWidth(), 1280);
  EXPECT_EQ(device->OutputHeight(), 720);
  EXPECT_EQ(CanvasMapping(device->OutputWidth(), device->OutputHeight()).Scale(), 2.0f / 3.0f);
  device->BeginFrame(Color{10, 20, 30, 255});
  device->FillRect(RectF{100.0f, 100.0f, 50.0f, 50.0f}, Color{200, 0, 0, 255});
  device->DrawText("시작하기", TextStyle{}, Vec2{300.0f, 300.0f}, 1.0f);
  EXPECT_EQ(device->ReadPixels(RectI{120, 120, 1, 1}).at(0), (Color{200, 0, 0, 255}));
  device->EndFrame();

  window->ToggleFullscreen();
  window->ToggleFullscreen();
  device.reset();
  window.reset();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(SdlWindow, NamingADriverKeepsDrawBatchingOn) {
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  std::string error;
  auto window = SdlWindow::Open(SdlWindowOptions{.hidden = true}, error);
  ASSERT_NE(window, nullptr) << error;
  auto device = SdlRenderDevice::Create(*window, DOTORI_ASSET_DIR, SdlFonts::Open(FontPaths{}, error),
                                        SdlRenderOptions{"software", false}, error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(device->DriverName(), "software");
  EXPECT_TRUE(device->IsSoftware());
  EXPECT_FALSE(device->PresentWaitsForDisplay());  // the frame loop paces itself
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_BATCHING), "1");
}

TEST(SdlWindow, WithoutADisplayItSaysToRunHeadless) {
  ScopedEnv no_wayland("WAYLAND_DISPLAY", "");
  {
    // The X server named cannot be reached.
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", ":nowhere");
    std::string error;
    EXPECT_EQ(SdlWindow::Open(SdlWindowOptions{}, error), nullptr);
    EXPECT_EQ(error, "no display found; run with --headless");
  }
  {
    // No display at all: SDL would fall back to drawing nowhere.
    ScopedEnv driver("SDL_VIDEODRIVER", "");
    ScopedEnv display("DISPLAY", "");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    EXPECT_EQ(SdlWindow::Open(SdlWindowOptions{}, error), nullptr);
    EXPECT_EQ(error, "no display found; run with --headless");
  }
}

}  // namespace
}  // namespace engine
