/*
 * Holds the process's one installed service object and runs the checks that stand between a link
 * key and the system. A key goes through the link table, then through IsOpenableAddress, and only
 * an address that passes both reaches the virtual OpenAddress.
 */
#include "platform/input/device_services.h"

#include <cctype>
#include <utility>

#include "platform/core/log.h"
#include "platform/input/null_device_services.h"

namespace engine {
namespace {

// A local static is built on first use, so a caller in another file's static initialiser still
// finds it ready.
std::shared_ptr<DeviceServices>& Installed() {
  static std::shared_ptr<DeviceServices> services;
  return services;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

DeviceServices::DeviceServices(LinkTable links) : links_(std::move(links)) {}

DeviceServices& DeviceServices::Current() {
  auto& services = Installed();
  if (!services) services = std::make_shared<NullDeviceServices>();
  return *services;
}

void DeviceServices::Install(std::shared_ptr<DeviceServices> services) {
  Installed() = services ? std::move(services) : std::make_shared<NullDeviceServices>();
}

void DeviceServices::KeepScreenAwake(bool awake) {
  // Recorded before the hook runs, so ScreenKeptAwake reports the request whatever the platform
  // does with it.
  screen_awake_ = awake;
  ApplyScreenAwake(awake);
}

bool DeviceServices::OpenLink(std::string_view key) {
  auto it = links_.find(key);
  if (it == links_.end()) {
    LogOnce("link-key:" + std::string(key), "Links: refused unknown link \"" + std::string(key) + "\"");
    return false;
  }
  if (!IsOpenableAddress(it->second)) {
    LogOnce("link-address:" + it->first, "Links: refused the address of \"" + it->first + "\": " + it->second);
    return false;
  }
  return OpenAddress(it->second);
}

bool IsOpenableAddress(std::string_view url) {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() == rest) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

}  // namespace engine
