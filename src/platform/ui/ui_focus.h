#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/render/render_device.h"
#include "platform/ui/focus_navigation.h"

namespace engine {

class Button;
class Canvas;
class FocusScope;
class GameObject;
class UiPainter;

// The keyboard's and the pad's selection in the top-most shown FocusScope: the menu's steps move
// it through a grid cell by cell (scrolling its list to keep it in view) and between buttons by
// where they sit; Confirm clicks it as a tap would. A button that goes away (a slot rebuilt)
// hands the selection to the one now in its place. The frame around it shows from the first
// menu key until the pointer is pressed again, so a mouse or a finger sees the windows as ever.
class UiFocus {
 public:
  // How long a held step waits before it repeats, and then between repeats (seconds).
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.1f;
  // The frame's thickness in canvas pixels.
  static constexpr float kFrameWidth = 6.0f;

  // Once a frame, after the layout and before the pointer is handed out.
  void Update(const std::vector<Canvas*>& canvases);
  void Draw(UiPainter& painter) const;

  Button* focused() const;
  FocusScope* scope() const;
  bool frame_shown() const { return frame_shown_; }

  // Moves the selection one step, as a menu key does.
  void Step(FocusDirection direction);
  // Clicks the selection, as Confirm does.
  void Confirm();

 private:
  FocusScope* FindTopScope(const std::vector<Canvas*>& canvases) const;
  std::vector<Button*> Focusables() const;
  Button* FirstFocus() const;
  Button* Recover() const;
  void Focus(Button* button);
  bool StepInGrid(Button& from, FocusDirection direction);
  void ReadSteps();

  ComponentRef<FocusScope> scope_;
  ComponentRef<Button> focused_;
  // Where the selection was, to find its heir when it goes away.
  ObjectRef grid_;
  int grid_index_ = -1;
  Vec2 centre_{};
  bool frame_shown_ = false;
  // The held step and how long until it repeats.
  int held_ = -1;
  float repeat_in_ = 0.0f;
};

}  // namespace engine
