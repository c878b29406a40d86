#pragma once

#include <string>

#include "platform/input/device_services.h"

namespace engine {

// Device services of the desktop build: the screen saver through SDL, links through the
// system's browser (SDL_OpenURL). The app's store page is a web page here, a stand-in for the
// phone store the review button leads to there.
class SdlDeviceServices : public DeviceServices {
 public:
  explicit SdlDeviceServices(LinkTable links) : DeviceServices(std::move(links)) {}

 protected:
  void ApplyScreenAwake(bool awake) override;
  bool OpenAddress(const std::string& url) override;
};

}  // namespace engine
