/*
 * Builds the inside of the settings window: two volume rows, a nickname row, six buttons along the
 * bottom and a separate confirmation dialog for the data reset. BuildSettingChoices puts one
 * SettingManager on the window and hands it refs to the sliders, the text field and the dialog.
 * Control flows back through Call, which turns a member function of the manager into a callback
 * without arguments for a widget's event. The dialog hangs in the canvas's dialogs layer, so the
 * window must already sit in its popups layer under the canvas.
 */
#include <functional>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "shell/dialog_button_event.h"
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
// Four buttons of 260 with three gaps of 28 take 1124 across, so a wider button or gap must still
// fit the content area.
constexpr float kButtonGap = 28.0f;
constexpr Vec2 kResetDialogSize{1100.0f, 520.0f};
constexpr const char* kResetQuestion =
    "<b>데이터를 초기화할까요?</b>\n닉네임, 음량, 사냥터, 스킬·포션 슬롯, 버프, 보스 대기 시간,\n"
    "타임어택 기록과 환생 횟수가 처음 값으로 돌아갑니다.\n캐릭터의 레벨, 장비와 아이템은 그대로 남습니다.";

// The callback keeps a ComponentRef and not the reference it was given, and resolves it at each
// call. When the ref gives null the call does nothing, so a widget may keep its listener longer
// than the component lives.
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
  // The pivot is the middle of the left edge, so the track is centred on its row: with top 116 the
  // centre lies at 164 and the 48 high track runs from 140 to 188, level with the caption.
  GameObject& object = ui::Box(content, name, kTopLeft, {0.0f, 0.5f}, {kControlLeft, top + kRowHeight * 0.5f}, kSliderSize);
  ui::AddImage(object, "Images/UI/slider_track");
  GameObject& fill = ui::Area(object, "Fill");
  // Neither the fill nor the knob takes the pointer, so a press on them reaches the track, the
  // object that carries the Slider.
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
  // Typed text is shown as it is: a name containing tags must not be read as markup.
  text.rich_text = false;
  engine::Label& hint = ui::Text(field, "Placeholder", "닉네임 (8자)", 36);
  hint.color = engine::Color{200, 190, 170, 255};
  auto& input = field.AddComponent<engine::TextInput>();
  // The limit comes from the manager, but the placeholder above spells out 8 characters by hand;
  // change the two together.
  input.character_limit = SettingManager::kNicknameLimit;
  input.SetTextLabel(text);
  input.SetPlaceholder(hint);
  return input;
}

// Places buttons four to a row, counted from the bottom left corner, where a negative y goes up.
// Index 0 sits at (0, -124), index 4 right below it at (0, 0) and index 5 at (288, 0). There is
// room for indexes 0 to 7 only: index 8 would get y = 124, under the content's lower edge.
void Button(GameObject& content, const char* name, const char* caption, int index, std::function<void()> on_click) {
  const Vec2 at{static_cast<float>(index % 4) * (kButtonSize.x + kButtonGap),
                -static_cast<float>(1 - index / 4) * (kButtonSize.y + kButtonGap)};
  GameObject& button = ui::Box(content, name, {0.0f, 1.0f}, {0.0f, 1.0f}, at, kButtonSize);
  ui::AddButton(button, ui_art::kButton, caption, 36, std::move(on_click));
}

// The question before the reset, over every window. Cancel (and Back) only closes it.
GameObject* BuildResetDialog(GameObject& window, SettingManager& setting) {
  // Climbs from the window to the popups layer and the canvas, then down to the dialogs layer. If
  // a step is missing, nothing is built and the caller gets null.
  GameObject* popups = window.parent();
  GameObject* canvas = popups != nullptr ? popups->parent() : nullptr;
  GameObject* dialogs = canvas != nullptr ? canvas->FindChild(paths::kDialogsName) : nullptr;
  if (dialogs == nullptr) return nullptr;
  // kTopLeft is just a zero offset here; anchor and pivot of 0.5 centre the dialog.
  GameObject& dialog = ui::Box(*dialogs, paths::kResetDataDialog, {0.5f, 0.5f}, {0.5f, 0.5f}, kTopLeft, kResetDialogSize);
  ui::AddImage(dialog, ui_art::kPanel);
  DialogButtonEvent& events = dialog.AddComponent<DialogButtonEvent>();
  auto& scope = dialog.AddComponent<engine::FocusScope>();
  engine::Label& message = ui::Text(dialog, paths::kMessage, kResetQuestion, 34);
  message.color = ui_art::kInk;
  // The 150 at the bottom keeps the text off the buttons, whose upper edge is at 36 + 96 = 132.
  message.gameObject().GetComponent<engine::UiRect>()->Stretch(40.0f, 40.0f, 40.0f, 150.0f);

  GameObject& ok = ui::Box(dialog, paths::kOkButton, {0.5f, 1.0f}, {0.5f, 1.0f}, {-160.0f, -36.0f}, kButtonSize);
  ui::AddButton(ok, ui_art::kButton, "초기화", 36, Call(setting, &SettingManager::ResetDataOk));
  GameObject& cancel = ui::Box(dialog, paths::kCloseButton, {0.5f, 1.0f}, {0.5f, 1.0f}, {160.0f, -36.0f}, kButtonSize);
  ui::AddButton(cancel, ui_art::kButton, "취소", 36, Call(events, &DialogButtonEvent::CloseButton));
  // A hurried Confirm keeps the settings.
  scope.first_focus = cancel.Ref();
  dialog.SetActive(false);
  return &dialog;
}

}  // namespace

void BuildSettingChoices(GameObject& window) {
  GameObject& content = WindowContent(window);
  SettingManager& setting = window.AddComponent<SettingManager>();

  Caption(content, "배경음", 0.0f);
  engine::Slider& music = VolumeSlider(content, "BgmSlider", 0.0f);
  setting.slider01 = music.RefAs(&music);
  // The new value is dropped, as SliderValue01 takes no argument; the manager can reach the slider
  // through slider01, set just before.
  music.onValueChanged.AddListener([call = Call(setting, &SettingManager::SliderValue01)](float) { call(); });
  Caption(content, "효과음", kRowHeight + 20.0f);
  engine::Slider& effects = VolumeSlider(content, "EffectSlider", kRowHeight + 20.0f);
  setting.slider02 = effects.RefAs(&effects);
  effects.onValueChanged.AddListener([call = Call(setting, &SettingManager::SliderValue02)](float) { call(); });

  // Rows are 116 apart (96 plus a gap of 20), so this third one starts at 232. A caption and its
  // control must be given the same top.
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
  Button(content, paths::kResetDataButton, "데이터 초기화", 5, Call(setting, &SettingManager::ResetDataButton));
  // Without a dialogs layer reset_dialog stays unset, while the reset button above is there all
  // the same.
  if (GameObject* dialog = BuildResetDialog(window, setting)) setting.reset_dialog = dialog->Ref();
}

}  // namespace dotori
