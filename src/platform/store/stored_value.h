#pragma once

// One value of the settings table as the store keeps it in memory. Internal to the store.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/later_text.h"

namespace engine {

// A text, or a blob only ever read from a file another program wrote. Shared, so a save handed to
// the writer thread costs no copy of a 70 KB record text. A text still to be made is `later`.
struct StoredBytes {
  std::shared_ptr<const std::string> bytes;
  bool blob = false;
  std::shared_ptr<LaterText> later;

  // The bytes, making a later text now if need be; null when it could not be made.
  const std::string* Get() const { return later ? later->Get() : bytes.get(); }

  // A later text equals only itself, so comparing never makes one on the caller's thread.
  friend bool operator==(const StoredBytes& a, const StoredBytes& b) {
    if (a.later || b.later) return a.later == b.later;
    return a.blob == b.blob && (a.bytes == b.bytes || *a.bytes == *b.bytes);
  }
};

using StoredValue = std::variant<std::int64_t, double, StoredBytes>;

// The keys and values one commit writes, in the order they were written.
using StoredEntries = std::vector<std::pair<std::string, StoredValue>>;

}  // namespace engine
