// tutorial_pages: draws one picture of the tutorial from the real main scene, off screen.
//   tutorial_pages --assets <asset folder> --page <0-17> --out <png>
// The scene uses the game's own art in the asset folder; no display is needed.
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/core/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "tutorial_pages/page_draft.h"
#include "tutorial_pages/page_studio.h"
#include "tutorial_pages/tutorial_book.h"

namespace {

// What a page can point at: every shown UI object under `object`, with its canvas rectangle.
void ListShown(const engine::GameObject& object, const std::string& path) {
  if (!object.activeInHierarchy()) return;
  if (const auto* rect = object.GetComponent<engine::UiRect>()) {
    const engine::RectF r = rect->CanvasRect();
    std::cout << path << "  " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    if (const auto* label = object.GetComponent<engine::Label>()) std::cout << "  \"" << label->text() << "\"";
    std::cout << "\n";
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::GameObject& child = object.Child(i);
    ListShown(child, path + "/" + child.name());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dotori::pages;
  CLI::App cli{"Draws a picture of the tutorial from the real main scene."};
  std::string assets;
  std::string out;
  int page = 0;
  cli.add_option("--assets", assets, "the generated asset folder")->required()->check(CLI::ExistingDirectory);
  cli.add_option("--page", page, "the page")->required()->check(CLI::Range(0, kPageCount - 1));
  cli.add_option("--out", out, "the PNG to write")->required();
  bool list = false;
  cli.add_flag("--list", list, "also print every shown UI object a page can point at");
  CLI11_PARSE(cli, argc, argv);

  std::string error;
  auto studio = PageStudio::Open(assets, error);
  if (!studio) {
    std::cerr << "tutorial_pages: " << error << "\n";
    return 1;
  }
  try {
    PageDraft draft(*studio);
    TutorialBook()[static_cast<std::size_t>(page)](draft);
    // One frame so the marks are laid out like everything else.
    studio->Frame();
    if (list) {
      if (const engine::GameObject* canvas = studio->scene().Find("Canvas")) ListShown(*canvas, "Canvas");
    }
    const std::filesystem::path png(out);
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path());
    if (!studio->Capture(png, error)) throw PageError(error);
  } catch (const std::exception& failure) {
    std::cerr << "tutorial_pages: page " << page << ": " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
