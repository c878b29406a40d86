#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/text_layout.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Scene;
class UiRect;
}  // namespace engine

namespace dotori::ui {

// Small builders for the code-built layout. Positions and sizes are canvas pixels of the
// 1920x1080 reference canvas, relative to the parent's rectangle.

// An empty UI object filling its parent, inset by the margins.
engine::GameObject& Area(engine::GameObject& parent, std::string name, float left = 0.0f, float top = 0.0f,
                         float right = 0.0f, float bottom = 0.0f);
// An empty UI object of a fixed size, its `pivot` placed at `position` from the parent's `anchor`.
engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pivot,
                        engine::Vec2 position, engine::Vec2 size);

// A picture (or a plain box of `color` when `sprite` is empty) on the object.
engine::Image& AddImage(engine::GameObject& object, std::string_view sprite, engine::Color color = engine::Color::White());
// A text label on the object.
engine::Label& AddLabel(engine::GameObject& object, std::string_view text, int font_size,
                        engine::HorizontalAlign horizontal = engine::HorizontalAlign::Center,
                        engine::VerticalAlign vertical = engine::VerticalAlign::Middle);
// A text filling its parent.
engine::Label& Text(engine::GameObject& parent, std::string name, std::string_view text, int font_size,
                    engine::HorizontalAlign horizontal = engine::HorizontalAlign::Center,
                    engine::VerticalAlign vertical = engine::VerticalAlign::Middle);
// A button with its picture, an optional caption child "Text", and its click handler.
engine::Button& AddButton(engine::GameObject& object, std::string_view sprite, std::string_view caption, int font_size,
                          std::function<void()> on_click);

}  // namespace dotori::ui
