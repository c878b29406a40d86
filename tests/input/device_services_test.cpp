/*
 * Checks that device services open a link by its name in a settings table, never by an address the
 * caller passes. NullDeviceServices records what it would have opened, so the tests compare that
 * record, the return value and the log. The last test goes through the global DeviceServices slot
 * instead of an object of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/null_device_services.h"

namespace engine {
namespace {

const LinkTable kLinks = {
    {"openchat", "https://open.kakao.com/o/dotori"},
    {"video", "https://www.youtube.com/watch?v=dotori"},
    {"store", "https://play.google.com/store/apps/details?id=com.dotori.game"},
};

class DeviceServicesTest : public ::testing::Test {
 protected:
  // Messages logged once are remembered across tests, so that memory is cleared first; otherwise
  // an earlier test could swallow a line expected here. The sink holds this object, so TearDown
  // removes it.
  void SetUp() override {
    ResetLogOnce();
    SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override { SetLogSink(nullptr); }
  std::vector<std::string> log_;
};

TEST_F(DeviceServicesTest, OpensOnlyTheLinksItsSettingsHold) {
  NullDeviceServices services(kLinks);
  EXPECT_TRUE(services.OpenLink("openchat"));
  EXPECT_TRUE(services.OpenLink("store"));
  EXPECT_EQ(services.opened(), (std::vector<std::string>{"https://open.kakao.com/o/dotori",
                                                         "https://play.google.com/store/apps/details?id=com.dotori.game"}));
  EXPECT_TRUE(log_.empty());
}

// Three refusals leave two lines: the repeated name is logged once, and the empty name counts as a
// different one.
TEST_F(DeviceServicesTest, AnUnknownLinkIsRefusedAndLoggedOnce) {
  NullDeviceServices services(kLinks);
  EXPECT_FALSE(services.OpenLink("https://example.com/phish"));
  EXPECT_FALSE(services.OpenLink("https://example.com/phish"));
  EXPECT_FALSE(services.OpenLink(""));
  EXPECT_TRUE(services.opened().empty());
  EXPECT_EQ(log_.size(), 2u);
}

// The name is found in every case, so the stored address alone decides. The scheme may be in
// capitals, something must follow it, and spaces or line breaks are refused.
TEST_F(DeviceServicesTest, AStoredAddressThatIsNotAWebLinkIsRefused) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://open.kakao.com/o/dotori", true},
      {"HTTP://example.com", true},
      {"https://", false},
      {"javascript:alert(1)", false},
      {"file:///home/player/.local/share/dotori/settings.db", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nrm -rf ~", false},
      {"", false},
  };
  for (const auto& [address, openable] : cases) {
    NullDeviceServices services({{"link", address}});
    EXPECT_EQ(services.OpenLink("link"), openable) << address;
    EXPECT_EQ(services.opened().size(), openable ? 1u : 0u) << address;
  }
}

TEST_F(DeviceServicesTest, QuitAndScreenRequestsAreKept) {
  NullDeviceServices services;
  EXPECT_FALSE(services.QuitRequested());
  services.KeepScreenAwake(true);
  services.Quit();
  EXPECT_TRUE(services.ScreenKeptAwake());
  EXPECT_TRUE(services.QuitRequested());
}

// Installing null still leaves services that can be called and that refuse links. The test keeps
// its own shared pointer to read the record afterwards.
TEST_F(DeviceServicesTest, TheDefaultServicesOpenNothing) {
  DeviceServices::Install(nullptr);
  EXPECT_FALSE(DeviceServices::Current().OpenLink("openchat"));
  auto installed = std::make_shared<NullDeviceServices>(kLinks);
  DeviceServices::Install(installed);
  EXPECT_TRUE(DeviceServices::Current().OpenLink("video"));
  EXPECT_EQ(installed->opened().size(), 1u);
  DeviceServices::Install(nullptr);
}

}  // namespace
}  // namespace engine
