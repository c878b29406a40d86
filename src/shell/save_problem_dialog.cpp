#include "shell/save_problem_dialog.h"

#include "persistence/save_problem.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "shell/audio_manager.h"

namespace dotori {

void SaveProblemDialog::Awake() {
  // Heard while this component is enabled.
  Listen(SaveProblem::Found, [this] { ShowProblem(); });
}

void SaveProblemDialog::Start() {
  // A problem found before the scene was built (the database at the app's start).
  if (SaveProblem::Active()) ShowProblem();
}

void SaveProblemDialog::ShowProblem() {
  if (!SaveProblem::Active()) return;
  if (engine::Label* label = message.Get()) label->SetText(SaveProblem::Message());
  // Without a copy of the old save, quitting is the only choice offered.
  if (engine::Button* button = start_over_button.Get()) button->gameObject().SetActive(SaveProblem::CanStartOver());
  engine::GameObject* object = dialog.Get();
  if (object == nullptr) return;
  // Over everything else.
  if (engine::GameObject* parent = object->parent()) object->SetSiblingIndex(parent->ChildCount() - 1);
  object->SetActive(true);
}

void SaveProblemDialog::QuitButton() {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
  SaveProblem::Quit();
}

void SaveProblemDialog::StartOverButton() {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
  // Reloads the scene on success; otherwise the dialog stays with the problem as it was.
  if (!SaveProblem::StartOver()) ShowProblem();
}

}  // namespace dotori
