#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Where a store writes its diagnostic lines; an empty sink means standard error.
using StoreLogSink = std::function<void(std::string_view line)>;

// Diagnostic lines of one store. A key read with the wrong type is reported once, so a game that
// reads it every frame does not flood the log.
class StoreDiagnostics {
 public:
  explicit StoreDiagnostics(StoreLogSink sink);

  void SetSink(StoreLogSink sink);
  void Log(std::string_view line) const;
  void TypeMismatch(std::string_view key, std::string_view stored_type,
                    std::string_view wanted_type) const;
  void RefusedNotANumber(std::string_view key) const;

 private:
  StoreLogSink sink_;
  mutable std::set<std::string, std::less<>> reported_keys_;
};

}  // namespace engine
