#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Slider;
class TextInput;
}  // namespace engine

namespace dotori {

// The settings window: the music and effect volumes, the nickname, the tutorial, the three
// outbound links, quitting the game and resetting the stored settings.
class SettingManager : public engine::Component {
 public:
  static constexpr std::size_t kNicknameLimit = 8;

  engine::ComponentRef<engine::Slider> slider01;
  engine::ComponentRef<engine::Slider> slider02;
  engine::ComponentRef<engine::TextInput> nick_input;
  // The question asked before the stored settings are reset.
  engine::ObjectRef reset_dialog;

  // Each showing starts from the stored volumes and nickname.
  void OnEnable() override;

  void SliderValue01();
  void SliderValue02();
  void SetNickName();
  void TutorialButton();
  void OpenchatButton();
  void YoutubeButton();
  void ReviewButton();
  void QuitButton();
  // Asks first; only the question's yes resets.
  void ResetDataButton();
  // Yes: every stored setting back to its reset value, saved, and the field loaded afresh. The
  // player's records stay.
  void ResetDataOk();
};

}  // namespace dotori
