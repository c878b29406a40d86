#include <functional>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"
#include "scene/main_scene_areas.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "shell/setting_manager.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kTopLeft{0.0f, 0.0f};
constexpr float kCaptionWidth = 240.0f;
constexpr float kRowHeight = 96.0f;
constexpr float kControlLeft = 280.0f;
constexpr Vec2 kSliderSize{720.0f, 48.0f};
constexpr Vec2 kInputSize{520.0f, 90.0f};
constexpr Vec2 kButtonSize{260.0f, 96.0f};
constexpr float kButtonGap = 28.0f;

template <class T>
std::function<void()> Call(T& component, void (T::*operation)()) {
  engine::ComponentRef<T> ref = component.RefAs(&component);
  return [ref, operation] {
    if (T* target = ref.Get()) (target->*operation)();
  };
}

void Caption(GameObject& content, const char* text, float top) {
  GameObject& box = ui::Box(content, "Caption", kTopLeft, kTopLeft, {0.0f, top}, {kCaptionWidth, kRowHeight});
  engine::Label& label = ui::AddLabel(box, text, 40, engine::HorizontalAlign::Left);
  label.color = ui_art::kInk;
  label.bold = true;
}

engine::Slider& VolumeSlider(GameObject& content, const char* name, float top) {
  GameObject& object = ui::Box(content, name, kTopLeft, {0.0f, 0.5f}, {kControlLeft, top + kRowHeight * 0.5f}, kSliderSize);
  ui::AddImage(object, "Images/UI/slider_track");
  GameObject& fill = ui::Area(object, "Fill");
  ui::AddImage(fill, "Images/UI/slider_fill").raycast_target = false;
  GameObject& knob = ui::Box(object, "Knob", {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 66.0f});
  ui::AddImage(knob, "Images/UI/slider_knob").raycast_target = false;
  auto& slider = object.AddComponent<engine::Slider>();
  slider.SetFill(*fill.GetComponent<engine::UiRect>());
  slider.SetHandle(*knob.GetComponent<engine::UiRect>());
  return slider;
}

engine::TextInput& NicknameInput(GameObject& content, float top) {
  GameObject& field = ui::Box(content, "NickInput", kTopLeft, kTopLeft, {kControlLeft, top}, kInputSize);
  ui::AddImage(field, ui_art::kSlot);
  engine::Label& text = ui::Text(field, "Text", "", 40);
  text.color = engine::Color::White();
  text.rich_text = false;
  engine::Label& hint = ui::Text(field, "Placeholder", "닉네임 (8자)", 36);
  hint.color = engine::Color{200, 190, 170, 255};
  auto& input = field.AddComponent<engine::TextInput>();
  input.character_limit = SettingManager::kNicknameLimit;
  input.SetTextLabel(text);
  input.SetPlaceholder(hint);
  return input;
}

void Button(GameObject& content, const char* name, const char* caption, int index, std::function<void()> on_click) {
  const Vec2 at{static_cast<float>(index % 4) * (kButtonSize.x + kButtonGap),
                -static_cast<float>(1 - index / 4) * (kButtonSize.y + kButtonGap)};
  GameObject& button = ui::Box(content, name, {0.0f, 1.0f}, {0.0f, 1.0f}, at, kButtonSize);
  ui::AddButton(button, ui_art::kButton, caption, 36, std::move(on_click));
}

}  // namespace

void BuildSettingChoices(GameObject& window) {
  GameObject& content = WindowContent(window);
  SettingManager& setting = window.AddComponent<SettingManager>();

  Caption(content, "배경음", 0.0f);
  engine::Slider& music = VolumeSlider(content, "BgmSlider", 0.0f);
  setting.slider01 = music.RefAs(&music);
  music.onValueChanged.AddListener([call = Call(setting, &SettingManager::SliderValue01)](float) { call(); });
  Caption(content, "효과음", kRowHeight + 20.0f);
  engine::Slider& effects = VolumeSlider(content, "EffectSlider", kRowHeight + 20.0f);
  setting.slider02 = effects.RefAs(&effects);
  effects.onValueChanged.AddListener([call = Call(setting, &SettingManager::SliderValue02)](float) { call(); });

  Caption(content, "닉네임", 2.0f * (kRowHeight + 20.0f));
  engine::TextInput& nickname = NicknameInput(content, 2.0f * (kRowHeight + 20.0f));
  setting.nick_input = nickname.RefAs(&nickname);
  nickname.onEndEdit.AddListener(
      [call = Call(setting, &SettingManager::SetNickName)](const std::string&) { call(); });

  Button(content, "TutorialButton", "튜토리얼", 0, Call(setting, &SettingManager::TutorialButton));
  Button(content, "OpenchatButton", "오픈채팅", 1, Call(setting, &SettingManager::OpenchatButton));
  Button(content, "YoutubeButton", "유튜브", 2, Call(setting, &SettingManager::YoutubeButton));
  Button(content, "ReviewButton", "리뷰 쓰기", 3, Call(setting, &SettingManager::ReviewButton));
  Button(content, "QuitButton", "게임 종료", 4, Call(setting, &SettingManager::QuitButton));
}

}  // namespace dotori
