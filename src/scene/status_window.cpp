/*
 * Lays out the status window: the remaining points, three stat buttons and a reset button on the
 * left, a two-column table of figures on the right, and a hidden reset dialog. BuildStatusContent
 * adds StatusManager and InvestStatPoint before any widget, because the builders bind taps to
 * both. The labels that change are created blank or with a starting caption and stored by
 * reference in StatusManager.
 */
#include <array>
#include <cstddef>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/zero_padded.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "progression/invest_stat_point.h"
#include "progression/status_manager.h"
#include "scene/growth_windows.h"
#include "scene/main_scene_paths.h"
#include "scene/required_child.h"
#include "scene/window_frame.h"
#include "scene/window_widgets.h"

namespace dotori {
namespace {

constexpr int kFont = 28;
constexpr float kRow = 54.0f;
constexpr float kFiguresLeft = 430.0f;
constexpr float kColumnWidth = 393.0f;
constexpr float kCaptionWidth = 200.0f;
// With 24 captions this makes two columns, each 12 * 54 = 648 pixels high.
constexpr std::size_t kRowsPerColumn = 12;

// What stands beside each figure, in the order of the status texts.
constexpr std::array<const char*, kStatusTextCount> kCaptions{
    "경험치",    "공격력",      "방어력",      "보스 데미지", "이동 속도", "STR",       "DEX",         "LUK",
    "골드 획득", "아이템 드롭", "플레이 시간", "몬스터 처치", "보스 처치", "사망 횟수", "강화 보너스", "강화 횟수",
    "70% 성공",  "70% 실패",    "30% 성공",    "30% 실패",    "큐브 사용", "랜덤박스",  "회피율",      "타임어택"};

// The index i ties together the caption, the two-digit object name and the entry in status_text,
// so a new figure has to take the same place in each. For i = 14 the column is 1 and the row 2,
// which puts "강화 보너스" at {823, 108} and its figure 200 pixels further right.
void BuildFigures(engine::GameObject& content, StatusManager& status) {
  for (std::size_t i = 0; i < kStatusTextCount; ++i) {
    const float x = kFiguresLeft + static_cast<float>(i / kRowsPerColumn) * kColumnWidth;
    const float y = static_cast<float>(i % kRowsPerColumn) * kRow;
    const std::string number = engine::ZeroPadded(static_cast<std::int64_t>(i), 2);
    ui::InkText(content, "Caption" + number, kCaptions[i], kFont, {x, y}, {kCaptionWidth, kRow}).bold = true;
    engine::Label& figure = ui::InkText(content, growth_paths::kStatusFieldPrefix + number, "", kFont,
                                        {x + kCaptionWidth, y}, {kColumnWidth - kCaptionWidth, kRow});
    status.status_text[i] = figure.RefAs(&figure);
  }
}

void BuildStatButtons(engine::GameObject& content, StatusManager& status, InvestStatPoint& invest) {
  engine::Label& remain = ui::InkText(content, growth_paths::kRemainSp, "", 40, {0.0f, 0.0f}, {400.0f, 80.0f});
  remain.bold = true;
  status.remain_sp_text = remain.RefAs(&remain);
  constexpr std::array<const char*, 3> kStats{"STR +1", "DEX +1", "LUK +1"};
  for (int i = 0; i < 3; ++i) {
    // ClickStatUp gets a number from 1, in the order of kStats: 1 for STR, 2 for DEX, 3 for LUK.
    // The buttons stand at y 100, 210 and 320.
    ui::SmallButton(content, growth_paths::kStatUpButtonPrefix + std::to_string(i + 1),
                    kStats[static_cast<std::size_t>(i)], {0.0f, 100.0f + static_cast<float>(i) * 110.0f},
                    {360.0f, 90.0f}, ui::Call(invest, &InvestStatPoint::ClickStatUp, i + 1));
  }
  engine::GameObject& reset =
      ui::SmallButton(content, growth_paths::kSpInitButton, StatusManager::kResetButtonLabel, {0.0f, 460.0f},
                      {360.0f, 90.0f}, ui::Call(status, &StatusManager::SpInitButton));
  // AddButton creates the "Text" child just for a non-empty caption, so kResetButtonLabel must not
  // be empty.
  engine::Label* caption = RequiredChild(reset, "Text").GetComponent<engine::Label>();
  status.sp_init_button_text = caption->RefAs(caption);
}

void BuildResetDialog(engine::GameObject& content, StatusManager& status) {
  engine::GameObject* dialog = nullptr;
  engine::Label& message = ui::WindowDialog(content, growth_paths::kSpInitDialog, "", &dialog);
  status.sp_init_dialog = dialog->Ref();
  status.sp_init_msg = message.RefAs(&message);
  // The OK button resets; a second one only closes.
  engine::GameObject& ok = RequiredChild(*dialog, paths::kOkButton);
  // Moves the OK button from the centre to the left to make room for the second one. At offsets of
  // -130 and 130, two buttons 220 wide leave a gap of 40 between them.
  ok.GetComponent<engine::UiRect>()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {-130.0f, -36.0f}, {220.0f, 84.0f});
  // WindowDialog has already given this button a listener that hides the dialog, so one tap both
  // hides it and calls DialogOk.
  ok.GetComponent<engine::Button>()->onClick.AddListener(ui::Call(status, &StatusManager::DialogOk));
  // The handler holds a checked reference instead of the raw pointer, so a tap does nothing once
  // the dialog is gone.
  const engine::ObjectRef ref = dialog->Ref();
  engine::GameObject& cancel = ui::SmallButton(*dialog, "CancelButton", "취소", {0.0f, 0.0f}, {220.0f, 84.0f}, [ref] {
    if (engine::GameObject* d = ref.Get()) d->SetActive(false);
  });
  // SmallButton places from the top-left corner. This replaces its provisional position with one
  // measured from the bottom centre, level with OK.
  cancel.GetComponent<engine::UiRect>()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {130.0f, -36.0f}, {220.0f, 84.0f});
}

}  // namespace

void BuildStatusContent(engine::GameObject& window) {
  StatusManager& status = window.AddComponent<StatusManager>();
  InvestStatPoint& invest = window.AddComponent<InvestStatPoint>();
  engine::GameObject& content = WindowContent(window);
  BuildStatButtons(content, status, invest);
  BuildFigures(content, status);
  BuildResetDialog(content, status);
}

}  // namespace dotori
