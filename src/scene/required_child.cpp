/*
 * Looks up a child by path and aborts the game when there is none, so callers get a reference and
 * need no null test.
 */
#include "scene/required_child.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/game_object.h"

namespace dotori {

engine::GameObject& RequiredChild(const engine::GameObject& parent, std::string_view path) {
  if (engine::GameObject* child = parent.FindChild(path)) return *child;
  // The length is passed along because a string_view need not end in a zero.
  std::fprintf(stderr, "missing scene object: %s/%.*s\n", parent.name().c_str(), static_cast<int>(path.size()),
               path.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace dotori
