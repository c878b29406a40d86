/*
 * Turns an open status into words for messages and into the decision whether the file must first
 * be copied aside.
 */
#include "platform/store/store_open_status.h"

namespace engine {

std::string_view StoreOpenStatusName(StoreOpenStatus status) {
  // Without a default label, compilers can warn when a new status is not handled here.
  switch (status) {
    case StoreOpenStatus::kOpened:
      return "opened";
    case StoreOpenStatus::kUnavailable:
      return "unavailable";
    case StoreOpenStatus::kNotADatabase:
      return "not a database";
    case StoreOpenStatus::kCorrupt:
      return "corrupt";
    case StoreOpenStatus::kForeign:
      return "belongs to another program";
    case StoreOpenStatus::kNewerVersion:
      return "written by a newer version";
  }
  // Reached only by a value that is none of the enumerators.
  return "unknown";
}

bool NeedsBackup(StoreOpenStatus status) {
  switch (status) {
    case StoreOpenStatus::kNotADatabase:
    case StoreOpenStatus::kCorrupt:
    case StoreOpenStatus::kForeign:
    case StoreOpenStatus::kNewerVersion:
      return true;
    case StoreOpenStatus::kOpened:
    case StoreOpenStatus::kUnavailable:
      return false;
  }
  return false;
}

}  // namespace engine
