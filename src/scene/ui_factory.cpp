/*
 * Creates the objects, pictures, labels and buttons from which the windows are laid out in code.
 * Area and Box each make a child object with a rectangle, stretched or of fixed size, and the Add
 * functions put components on an object that already exists. Text and AddButton combine these
 * steps.
 */
#include "scene/ui_factory.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"

namespace dotori::ui {

engine::GameObject& Area(engine::GameObject& parent, std::string name, float left, float top, float right,
                         float bottom) {
  engine::GameObject& object = parent.scene().CreateObject(std::move(name), &parent);
  object.AddComponent<engine::UiRect>().Stretch(left, top, right, bottom);
  return object;
}

// Anchor and pivot are fractions of the parent's and the object's own size. A 96 wide box in a 150
// wide parent, with both at 0.5 and x at 0, has its left edge at 75 - 48 = 27.
engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pivot,
                        engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject& object = parent.scene().CreateObject(std::move(name), &parent);
  object.AddComponent<engine::UiRect>().Place(anchor, pivot, position, size);
  return object;
}

engine::Image& AddImage(engine::GameObject& object, std::string_view sprite, engine::Color color) {
  engine::Image& image = object.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.color = color;
  return image;
}

engine::Label& AddLabel(engine::GameObject& object, std::string_view text, int font_size,
                        engine::HorizontalAlign horizontal, engine::VerticalAlign vertical) {
  engine::Label& label = object.AddComponent<engine::Label>();
  label.SetText(text);
  label.font_size = font_size;
  label.horizontal = horizontal;
  label.vertical = vertical;
  return label;
}

engine::Label& Text(engine::GameObject& parent, std::string name, std::string_view text, int font_size,
                    engine::HorizontalAlign horizontal, engine::VerticalAlign vertical) {
  return AddLabel(Area(parent, std::move(name)), text, font_size, horizontal, vertical);
}

engine::Button& AddButton(engine::GameObject& object, std::string_view sprite, std::string_view caption, int font_size,
                          std::function<void()> on_click) {
  AddImage(object, sprite);
  engine::Button& button = object.AddComponent<engine::Button>();
  // An empty handler is not registered, since calling an empty std::function throws.
  if (on_click) button.onClick.AddListener(std::move(on_click));
  // Without a caption there is no "Text" child, so code that looks it up must have passed one.
  if (!caption.empty()) Text(object, "Text", caption, font_size);
  return button;
}

}  // namespace dotori::ui
