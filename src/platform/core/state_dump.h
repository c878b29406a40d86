#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The game state as JSON for --dump-state and scripted "dump": each subsystem contributes a
// section under its own key. Sections survive scene reloads; a provider reads live state.
class StateDump {
 public:
  using Provider = std::function<nlohmann::json()>;
  static void Register(std::string section, Provider provider);
  static void Unregister(const std::string& section);
  // Every section in key order, so the same state prints the same text.
  static nlohmann::json Collect();
};

}  // namespace engine
