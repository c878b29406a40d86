/*
 * Words a store's warnings and sends them to its sink or, without one, to standard error. The
 * wrong-type warning also goes through a set of reported keys, so repeated reads stay quiet.
 */
#include "platform/store/store_diagnostics.h"

#include <iostream>
#include <utility>

namespace engine {

StoreDiagnostics::StoreDiagnostics(StoreLogSink sink) : sink_(std::move(sink)) {}

void StoreDiagnostics::SetSink(StoreLogSink sink) { sink_ = std::move(sink); }

void StoreDiagnostics::Log(std::string_view line) const {
  if (sink_) {
    sink_(line);
  } else {
    std::cerr << line << '\n';
  }
}

void StoreDiagnostics::TypeMismatch(std::string_view key, std::string_view stored_type,
                                    std::string_view wanted_type) const {
  if (reported_keys_.contains(key)) return;
  // The set is never cleared: a later mismatch on the same key stays silent, even with other
  // types.
  reported_keys_.emplace(key);
  Log("settings: key '" + std::string(key) + "' holds " + std::string(stored_type) + ", read as " +
      std::string(wanted_type) + "; using the default");
}

void StoreDiagnostics::RefusedNotANumber(std::string_view key) const {
  Log("settings: refused to store a float that is not a number under key '" + std::string(key) +
      "'; the key keeps its value");
}

}  // namespace engine
