#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace dotori {

// A child the assembly itself has built under `parent`, by name or path. A missing one is a
// renamed path, a programming error: the game stops at once with "missing scene object: " and
// the path, instead of going on with a broken scene.
engine::GameObject& RequiredChild(const engine::GameObject& parent, std::string_view path);

}  // namespace dotori
