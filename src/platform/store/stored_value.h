#pragma once

// One value of the settings table as the store keeps it in memory. Internal to the store.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A text, or a blob only ever read from a file another program wrote. Shared, so a save handed to
// the writer thread costs no copy of a 70 KB record text.
struct StoredBytes {
  std::shared_ptr<const std::string> bytes;
  bool blob = false;

  friend bool operator==(const StoredBytes& a, const StoredBytes& b) {
    return a.blob == b.blob && (a.bytes == b.bytes || *a.bytes == *b.bytes);
  }
};

using StoredValue = std::variant<std::int64_t, double, StoredBytes>;

// The keys and values one commit writes, in the order they were written.
using StoredEntries = std::vector<std::pair<std::string, StoredValue>>;

}  // namespace engine
