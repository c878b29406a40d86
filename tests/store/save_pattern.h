#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace store_test {

// A save shaped like the game's: 26 scalars and four record texts of about 20 KB, every value
// derived from one sequence number so a reader can tell a whole save from a mixture of two.
enum class ScalarKind { kInt, kFloat, kText };

struct ScalarKey {
  const char* key;
  ScalarKind kind;
};

extern const std::array<ScalarKey, 26> kScalarKeys;
extern const std::array<const char*, 4> kRecordKeys;
inline constexpr std::size_t kRecordTextSize = 20 * 1024;

std::string RecordText(std::string_view key, std::int32_t sequence);

// Writes the whole save in one batch; true when it committed.
bool WriteSave(engine::KeyValueStore& store, std::int32_t sequence);

struct SaveCheck {
  bool whole = false;         // an empty store or one complete save
  std::int32_t sequence = 0;  // 0 for an empty store
  std::string problem;
};

SaveCheck ReadSave(const engine::KeyValueStore& store);

}  // namespace store_test
