#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {
class GameObject;
}

namespace dotori {

// A hidden, framed window centred on the canvas (offset by `offset`): its panel, the title, a
// close button when `on_close` is given, and an empty "Content" area for the window's own widgets.
engine::GameObject& BuildWindowFrame(engine::GameObject& parent, std::string name, std::string_view title,
                                     engine::Vec2 size, std::function<void()> on_close,
                                     engine::Vec2 offset = {0.0f, 40.0f});
// The window's content area (the window itself when it has none).
engine::GameObject& WindowContent(engine::GameObject& window);

}  // namespace dotori
