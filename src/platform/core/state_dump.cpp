/*
 * Collects JSON sections from named providers held in one process-wide sorted map, where
 * registering a section again replaces its provider and a provider runs only when Collect asks for
 * the dump.
 */
#include "platform/core/state_dump.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, StateDump::Provider>& Providers() {
  static std::map<std::string, StateDump::Provider> providers;
  return providers;
}

}  // namespace

void StateDump::Register(std::string section, Provider provider) { Providers()[std::move(section)] = std::move(provider); }

void StateDump::Unregister(const std::string& section) { Providers().erase(section); }

nlohmann::json StateDump::Collect() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [section, provider] : Providers()) out[section] = provider();
  return out;
}

}  // namespace engine
