/*
 * Provides the window builders' ready-made pieces: ink-coloured text, captioned buttons and
 * message dialogs. Each is put together from the ui_factory functions, with the parchment colours
 * and pictures already chosen.
 */
#include "scene/window_widgets.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"

namespace dotori::ui {
namespace {

constexpr engine::Vec2 kDialogSize{760.0f, 360.0f};
// The status window places its OK and cancel buttons with this same size written out, so a change
// here has to be repeated there.
constexpr engine::Vec2 kDialogButtonSize{220.0f, 84.0f};
constexpr int kDialogFont = 34;

}  // namespace

engine::Label& InkText(engine::GameObject& parent, std::string name, std::string_view text, int font_size,
                       engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject& box = Box(parent, std::move(name), {0.0f, 0.0f}, {0.0f, 0.0f}, position, size);
  engine::Label& label = AddLabel(box, text, font_size, engine::HorizontalAlign::Left);
  label.color = ui_art::kInk;
  return label;
}

engine::GameObject& SmallButton(engine::GameObject& parent, std::string name, std::string_view caption,
                                engine::Vec2 position, engine::Vec2 size, std::function<void()> on_click) {
  engine::GameObject& box = Box(parent, std::move(name), {0.0f, 0.0f}, {0.0f, 0.0f}, position, size);
  AddButton(box, ui_art::kButton, caption, 30, std::move(on_click));
  return box;
}

engine::Label& WindowDialog(engine::GameObject& parent, std::string name, std::string_view message,
                            engine::GameObject** dialog_out) {
  engine::GameObject& dialog = Box(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kDialogSize);
  AddImage(dialog, ui_art::kPanel);
  dialog.AddComponent<engine::FocusScope>();
  // The message box is 680 by 190 and ends at y 230. The OK button starts at 360 - 36 - 84 = 240,
  // which leaves 10 pixels between them.
  engine::GameObject& text = Box(dialog, paths::kMessage, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f},
                                 {kDialogSize.x - 80.0f, kDialogSize.y - 170.0f});
  engine::Label& label = AddLabel(text, message, kDialogFont);
  label.color = ui_art::kInk;
  engine::GameObject& ok = Box(dialog, paths::kOkButton, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -36.0f}, kDialogButtonSize);
  // The handler can outlive the dialog's object, so it looks the dialog up through a reference at
  // each tap.
  const engine::ObjectRef ref = dialog.Ref();
  AddButton(ok, ui_art::kButton, "확인", kDialogFont, [ref] {
    if (engine::GameObject* d = ref.Get()) d->SetActive(false);
  });
  dialog.SetActive(false);
  // Callers that need just the message label may pass null here.
  if (dialog_out != nullptr) *dialog_out = &dialog;
  return label;
}

}  // namespace dotori::ui
