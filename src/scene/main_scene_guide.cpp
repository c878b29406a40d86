#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "shell/guide_manager.h"

namespace dotori {
namespace {

using engine::GameObject;

constexpr engine::Vec2 kGuideWindowSize{1400.0f, 900.0f};
constexpr int kGuideFont = 32;
constexpr engine::Vec2 kGuideButtonSize{150.0f, 80.0f};
// The guide buttons sit in the window's top left corner, as far in as the close button on the right.
constexpr float kGuideButtonInset = 16.0f;

}  // namespace

GuideManager& BuildGuideWindow(GameObject& popups) {
  // The close button is built before the manager it calls exists.
  auto manager = std::make_shared<engine::ComponentRef<GuideManager>>();
  GameObject& window = BuildWindowFrame(popups, paths::kGuidePopup, "가이드", kGuideWindowSize, [manager] {
    if (GuideManager* guide = manager->Get()) guide->CloseGuideButton();
  });
  GuideManager& guide = window.AddComponent<GuideManager>();
  *manager = guide.RefAs(&guide);
  engine::Label& text = ui::Text(WindowContent(window), paths::kGuideText, "", kGuideFont,
                                 engine::HorizontalAlign::Left, engine::VerticalAlign::Top);
  text.color = ui_art::kInk;
  // The pages hold "<" and "%" as they are.
  text.rich_text = false;
  guide.guide_text = text.RefAs(&text);
  return guide;
}

void AddGuideButton(GameObject& window, const char* name, const char* caption, float left, GuideManager& guide, int index) {
  GameObject& object = ui::Box(window, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {kGuideButtonInset + left, kGuideButtonInset},
                               kGuideButtonSize);
  const engine::ComponentRef<GuideManager> ref = guide.RefAs(&guide);
  // Like the close button, out of the keys' way through the window's own buttons.
  ui::AddButton(object, ui_art::kButton, caption, 32, [ref, index] {
    if (GuideManager* target = ref.Get()) target->OpenGuideButton(index);
  }).focusable = false;
}

}  // namespace dotori
