#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/zero_padded.h"
#include "platform/render/graphics.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "shell/tutorial_manager.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

// The pictures are 16:9, as large as the window leaves room for beside the page buttons.
constexpr Vec2 kPictureSize{1056.0f, 594.0f};
constexpr Vec2 kPageButtonSize{160.0f, 110.0f};
constexpr float kTextTop = 610.0f;
constexpr int kTextFont = 38;

// The picture of page `page`, or "" when this build has none: the page then shows its text alone.
// Only the file is looked for, not read: the build draws these pictures with this very scene, one
// page while another is still being written.
std::string PagePicture(int page) {
  const std::string path = std::string(paths::kTutorialPictures) + engine::ZeroPadded(page, 2);
  const std::filesystem::path& assets = engine::Graphics::AssetDirectory();
  std::error_code ignored;
  return !assets.empty() && std::filesystem::is_regular_file(assets / (path + ".png"), ignored) ? path : std::string();
}

std::function<void()> Call(TutorialManager& tutorial, void (TutorialManager::*operation)()) {
  engine::ComponentRef<TutorialManager> ref = tutorial.RefAs(&tutorial);
  return [ref, operation] {
    if (TutorialManager* target = ref.Get()) (target->*operation)();
  };
}

void PageButton(GameObject& content, const char* name, const char* caption, float side, std::function<void()> on_click) {
  const Vec2 anchor{side, 0.0f};
  GameObject& button =
      ui::Box(content, name, anchor, {side, 0.5f}, {0.0f, kPictureSize.y * 0.5f}, kPageButtonSize);
  ui::AddButton(button, ui_art::kButton, caption, 40, std::move(on_click));
}

}  // namespace

void BuildTutorialPages(GameObject& window) {
  GameObject& content = WindowContent(window);
  TutorialManager& tutorial = window.AddComponent<TutorialManager>();
  for (int page = 0; page < TutorialManager::TUTORIAL_COUNT; ++page) {
    tutorial.tutorial_sprites[static_cast<std::size_t>(page)] = PagePicture(page);
  }

  GameObject& picture = ui::Box(content, paths::kTutorialPicture, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, kPictureSize);
  engine::Image& image = ui::AddImage(picture, "");
  image.raycast_target = false;
  tutorial.tutorial_img = image.RefAs(&image);

  GameObject& text_box = ui::Area(content, paths::kTutorialText, 0.0f, kTextTop, 0.0f, 0.0f);
  engine::Label& text = ui::AddLabel(text_box, "", kTextFont);
  text.color = ui_art::kInk;
  text.rich_text = false;
  tutorial.tutorial_text = text.RefAs(&text);

  PageButton(content, paths::kBeforeButton, "이전", 0.0f, Call(tutorial, &TutorialManager::BeforeButton));
  PageButton(content, paths::kNextButton, "다음", 1.0f, Call(tutorial, &TutorialManager::NextButton));
}

}  // namespace dotori
