/*
 * Sends each log line to a replaceable sink, or to standard error when none is set, and remembers
 * the keys LogOnce has already reported.
 */
#include "platform/core/log.h"

#include <iostream>
#include <set>

namespace engine {
namespace {

std::function<void(std::string_view)>& Sink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}

// The transparent comparator lets a string_view key be looked up without building a string.
std::set<std::string, std::less<>>& SeenKeys() {
  static std::set<std::string, std::less<>> seen;
  return seen;
}

}  // namespace

void Log(std::string_view line) {
  if (Sink()) {
    Sink()(line);
    return;
  }
  std::cerr << line << '\n';
}

void LogOnce(std::string_view key, std::string_view line) {
  auto& seen = SeenKeys();
  if (seen.find(key) != seen.end()) return;
  seen.emplace(key);
  Log(line);
}

void SetLogSink(std::function<void(std::string_view)> sink) { Sink() = std::move(sink); }

void ResetLogOnce() { SeenKeys().clear(); }

}  // namespace engine
