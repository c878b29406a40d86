#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// The tutorial window's picture book: 18 pages of a picture and a text. It sits on the window,
// and the game stands still (time scale 0) from each showing until the window is gone.
class TutorialManager : public engine::Component {
 public:
  static constexpr int TUTORIAL_COUNT = 18;

  // The page pictures by resource path; "" for a picture the build does not have.
  std::array<std::string, TUTORIAL_COUNT> tutorial_sprites;
  std::array<std::string, TUTORIAL_COUNT> tutorial_msgs;
  engine::ComponentRef<engine::Image> tutorial_img;
  engine::ComponentRef<engine::Label> tutorial_text;
  int count = 0;

  TutorialManager();

  // Each showing of the window.
  void OnEnable() override;
  // However the window goes (its last page, its close button, Back, the character's death, the
  // scene ending), the game runs again: a paused game with no tutorial would never move again.
  void OnDisable() override;

  void PlayTutorial();
  void NextButton();
  void BeforeButton();

 private:
  void ShowPage();
};

}  // namespace dotori
