/*
 * Renders an error as text, led by its offset when known.
 */
#include "platform/nrbf/result.h"

namespace engine::nrbf {

std::string Error::Describe() const {
  if (offset == kNoOffset) return reason;
  return "byte " + std::to_string(offset) + ": " + reason;
}

}  // namespace engine::nrbf
