#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace dotori {

// Tells the player that the save cannot be read, and where the old save was kept, as soon as the
// problem is known: at start, or when it is found during the run. The player either quits or
// starts over while the old save stays in its backup. Sits on an object that is always shown;
// the dialog itself is hidden until needed.
class SaveProblemDialog : public engine::Component {
 public:
  engine::ObjectRef dialog;
  engine::ComponentRef<engine::Label> message;
  engine::ComponentRef<engine::Button> start_over_button;

  void Awake() override;
  void Start() override;

  void ShowProblem();
  void QuitButton();
  void StartOverButton();
};

}  // namespace dotori
