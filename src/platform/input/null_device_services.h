#pragma once

#include <string>
#include <vector>

#include "platform/input/device_services.h"

namespace engine {

// The services of headless runs and tests: they remember each request and touch nothing.
class NullDeviceServices : public DeviceServices {
 public:
  explicit NullDeviceServices(LinkTable links = {}) : DeviceServices(std::move(links)) {}

  // The addresses the game asked to open, in order.
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  void ApplyScreenAwake(bool /*awake*/) override {}
  bool OpenAddress(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
