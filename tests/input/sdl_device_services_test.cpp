#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/sdl/sdl_device_services.h"

namespace engine {
namespace {

// Only the refusals are tried here: an accepted link would start the system browser.
TEST(SdlDeviceServices, RefusesALinkItsSettingsDoNotHoldWithoutAskingTheSystem) {
  ResetLogOnce();
  SdlDeviceServices services({{"openchat", "https://open.kakao.com/o/dotori"}, {"bad", "file:///etc/passwd"}});
  EXPECT_FALSE(services.OpenLink("https://evil.example"));
  EXPECT_FALSE(services.OpenLink("bad"));
}

TEST(SdlDeviceServices, KeepsTheScreenAwakeThroughTheScreenSaver) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);  // no display needed
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SdlDeviceServices services({});
  services.KeepScreenAwake(false);
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
  services.KeepScreenAwake(true);
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
  EXPECT_TRUE(services.ScreenKeptAwake());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
