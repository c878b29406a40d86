#include <functional>
#include <string_view>

#include "persistence/update_reward.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "shell/dialog_button_event.h"
#include "shell/popup_ui_manager.h"
#include "shell/save_failure_notice.h"
#include "shell/save_problem_dialog.h"

namespace dotori {
namespace {

constexpr engine::Vec2 kDialogSize{900.0f, 440.0f};
constexpr engine::Vec2 kDialogButtonSize{260.0f, 90.0f};
constexpr int kMessageFont = 36;
constexpr int kButtonFont = 36;

constexpr engine::Vec2 kSaveProblemSize{1400.0f, 640.0f};
constexpr int kSaveProblemFont = 32;
constexpr engine::Color kShade{0, 0, 0, 170};

// A hidden dialog panel centred on the canvas, with its message label and a DialogButtonEvent.
engine::GameObject& DialogPanel(engine::GameObject& parent, const char* name, std::string_view message,
                                engine::Label** message_label = nullptr, engine::Vec2 size = kDialogSize) {
  engine::GameObject& dialog = ui::Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  ui::AddImage(dialog, ui_art::kPanel);
  dialog.AddComponent<DialogButtonEvent>();
  dialog.AddComponent<engine::FocusScope>();
  engine::Label& label = ui::Text(dialog, paths::kMessage, message, kMessageFont);
  label.color = ui_art::kInk;
  label.gameObject().GetComponent<engine::UiRect>()->Stretch(40.0f, 40.0f, 40.0f, 150.0f);
  if (message_label != nullptr) *message_label = &label;
  dialog.SetActive(false);
  return dialog;
}

// A button along the dialog's bottom edge, `x` from its centre.
engine::Button& DialogButton(engine::GameObject& dialog, const char* name, std::string_view caption, float x,
                             std::function<void()> on_click) {
  engine::GameObject& object =
      ui::Box(dialog, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -36.0f}, kDialogButtonSize);
  return ui::AddButton(object, ui_art::kButton, caption, kButtonFont, std::move(on_click));
}

// A handler that runs one operation of the dialog's own DialogButtonEvent.
std::function<void()> CallDialog(engine::GameObject& dialog, void (DialogButtonEvent::*operation)()) {
  DialogButtonEvent* events = dialog.GetComponent<DialogButtonEvent>();
  engine::ComponentRef<DialogButtonEvent> ref = events->RefAs(events);
  return [ref, operation] {
    if (DialogButtonEvent* e = ref.Get()) (e->*operation)();
  };
}

void BuildMainDialog(engine::GameObject& dialogs, PopupUiManager& popup) {
  engine::Label* message = nullptr;
  engine::GameObject& dialog = DialogPanel(dialogs, paths::kMainDialogPopup, "", &message);
  DialogButton(dialog, paths::kOkButton, "확인", 0.0f, CallDialog(dialog, &DialogButtonEvent::CloseButton));
  popup.main_dialog_popup = dialog.Ref();
  popup.main_dialog_msg = message->RefAs(message);
}

void BuildReviewDialog(engine::GameObject& dialogs, PopupUiManager& popup) {
  engine::GameObject& dialog = DialogPanel(dialogs, paths::kReviewPopup,
                                           "도토리나라가 재미있으신가요?\n리뷰를 남겨 주시면 큰 힘이 됩니다!");
  DialogButton(dialog, "ReviewButton", "리뷰 쓰기", -150.0f, CallDialog(dialog, &DialogButtonEvent::ReviewButton));
  engine::Button& later =
      DialogButton(dialog, paths::kCloseButton, "다음에", 150.0f, CallDialog(dialog, &DialogButtonEvent::CloseButton));
  // A hurried Confirm leaves the game running rather than quitting it or leaving for the store.
  dialog.GetComponent<engine::FocusScope>()->first_focus = later.gameObject().Ref();
  popup.review_popup = dialog.Ref();
}

// Asked by Back when no window is open.
void BuildQuitDialog(engine::GameObject& dialogs, PopupUiManager& popup) {
  engine::GameObject& dialog = DialogPanel(dialogs, paths::kQuitDialog, "게임을 종료하시겠습니까?");
  DialogButton(dialog, paths::kQuitButton, "종료", -150.0f, CallDialog(dialog, &DialogButtonEvent::QuitButton));
  engine::Button& stay =
      DialogButton(dialog, paths::kCloseButton, "취소", 150.0f, CallDialog(dialog, &DialogButtonEvent::CloseButton));
  dialog.GetComponent<engine::FocusScope>()->first_focus = stay.gameObject().Ref();
  popup.quit_dialog_popup = dialog.Ref();
}

void BuildUpdateDialog(engine::GameObject& dialogs, UpdateReward& update_reward) {
  engine::GameObject& dialog =
      DialogPanel(dialogs, paths::kUpdateDialog,
                  "업데이트 기념 선물!\n가지고 있는 드롭율 포션과 경험치 포션이\n10개씩 늘어났어요.");
  DialogButton(dialog, paths::kOkButton, "확인", 0.0f, CallDialog(dialog, &DialogButtonEvent::CloseButton));
  update_reward.v35_dialog = dialog.Ref();
}

// Told over everything else when the save cannot be read; the listener sits on the always-shown
// dialog layer.
void BuildSaveProblemDialog(engine::GameObject& dialogs) {
  // A shade over the whole screen: nothing else can be used until the player has chosen.
  engine::GameObject& shade = ui::Area(dialogs, paths::kSaveProblemDialog);
  ui::AddImage(shade, "", kShade);
  engine::Label* message = nullptr;
  engine::GameObject& dialog = DialogPanel(shade, "Panel", "", &message, kSaveProblemSize);
  dialog.SetActive(true);
  shade.SetActive(false);
  message->font_size = kSaveProblemFont;
  SaveProblemDialog& problem = dialogs.AddComponent<SaveProblemDialog>();
  engine::ComponentRef<SaveProblemDialog> ref = problem.RefAs(&problem);
  DialogButton(dialog, paths::kQuitButton, "게임 종료", -180.0f, [ref] {
    if (SaveProblemDialog* p = ref.Get()) p->QuitButton();
  });
  engine::Button& start_over = DialogButton(dialog, "StartOverButton", "새로 시작", 180.0f, [ref] {
    if (SaveProblemDialog* p = ref.Get()) p->StartOverButton();
  });
  problem.dialog = shade.Ref();
  problem.message = message->RefAs(message);
  problem.start_over_button = start_over.RefAs(&start_over);
}

}  // namespace

void BuildDialogs(engine::GameObject& dialogs, MainSceneManagers& managers) {
  BuildMainDialog(dialogs, *managers.popup_ui_manager);
  BuildReviewDialog(dialogs, *managers.popup_ui_manager);
  BuildQuitDialog(dialogs, *managers.popup_ui_manager);
  BuildUpdateDialog(dialogs, *managers.update_reward);
  BuildSaveProblemDialog(dialogs);
  // A save that fails during play is told in the main dialog, from the always-shown layer.
  dialogs.AddComponent<SaveFailureNotice>();
}

}  // namespace dotori
