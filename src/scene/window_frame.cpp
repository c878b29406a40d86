#include "scene/window_frame.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"

namespace dotori {
namespace {

constexpr float kTitleHeight = 96.0f;
constexpr float kCloseSize = 80.0f;
// The close button sits this far in from the top right corner.
constexpr float kCloseInset = 16.0f;
constexpr float kMargin = 32.0f;
constexpr int kTitleFont = 48;
constexpr int kCloseFont = 40;

}  // namespace

engine::GameObject& BuildWindowFrame(engine::GameObject& parent, std::string name, std::string_view title,
                                     engine::Vec2 size, std::function<void()> on_close, engine::Vec2 offset) {
  engine::GameObject& window = ui::Box(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
  // The panel catches taps, so nothing behind an open window hears them.
  ui::AddImage(window, ui_art::kPanel);
  // Its buttons are reached with the keys and the pad too.
  window.AddComponent<engine::FocusScope>();
  engine::GameObject& title_object =
      ui::Box(window, paths::kTitle, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {size.x - 2.0f * (kCloseSize + kCloseInset), kTitleHeight});
  engine::Label& title_text = ui::AddLabel(title_object, title, kTitleFont);
  title_text.bold = true;
  title_text.color = ui_art::kInk;

  if (on_close) {
    engine::GameObject& close = ui::Box(window, paths::kCloseButton, {1.0f, 0.0f}, {1.0f, 0.0f}, {-kCloseInset, kCloseInset},
                                        {kCloseSize, kCloseSize});
    // Back closes the window from the keys and the pad, so their selection never lands on it.
    ui::AddButton(close, ui_art::kButton, "X", kCloseFont, std::move(on_close)).focusable = false;
  }

  ui::Area(window, paths::kContent, kMargin, kTitleHeight + 16.0f, kMargin, kMargin);
  window.SetActive(false);
  return window;
}

engine::GameObject& WindowContent(engine::GameObject& window) {
  engine::GameObject* content = window.FindChild(paths::kContent);
  return content != nullptr ? *content : window;
}

}  // namespace dotori
