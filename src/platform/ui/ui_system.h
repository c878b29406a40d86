#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/scene_service.h"
#include "platform/input/input.h"
#include "platform/render/canvas_pass.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;
class UiPainter;
class UiWidget;

// The scene's UI: lays out grids and scroll lists, hands the pointer to widgets, and draws every
// canvas over the world through the drawing system's canvas pass.
//
// Order: canvases by sort order, then the order they were shown; inside a canvas, parents before
// children and earlier siblings before later ones, so later ones are drawn on top and are first
// to get the pointer. A press goes to the top-most object under it that catches the pointer (a
// picture or text marked as a raycast target, or a widget) and from there to the nearest widget
// up the hierarchy that takes it; nothing behind it hears that press.
//
// Widgets hear the pointer once a frame, after the components' updates and after the menu keys
// have moved or clicked the selection (UiFocus). Their callbacks may
// show, hide or remove objects; a scene change from a callback must go through RequestLoad.
class UiSystem : public SceneService, public CanvasPass {
 public:
  explicit UiSystem(Scene& scene);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  ~UiSystem() override;

  // The canvas pass is drawn after every pass of a lower order.
  static constexpr int kCanvasPassOrder = 0;
  // How far the pointer moves before a press inside a scroll list becomes a drag of the list.
  static constexpr float kDragThreshold = 12.0f;

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // Places grids and clamps scroll lists where anything changed since the last pass; runs before
  // the pointer is handed out and before drawing.
  void LayoutAll();
  // The same over every shown object, changed or not: what LayoutAll must always end up equal to.
  void LayoutAllFromScratch();
  // Makes every pass of this scene's UI one from scratch, to hold the incremental one against.
  void SetAlwaysFromScratch(bool on) { always_from_scratch_ = on; }
  // Hands this frame's pointers (the mouse and every finger) to the widgets.
  void RoutePointer();

  // The top-most object catching the pointer at a canvas point, or nullptr.
  GameObject* TopMostAt(Vec2 canvas_point);
  // For game code that reacts to taps on the world: true while the mouse is over the UI or a
  // widget holds a pointer.
  bool PointerOverUi();
  bool PointerHeld() const;
  // True while a text field is being edited (the backend shows the system keyboard).
  bool WantsTextInput() const;

  // How text is measured: by the installed drawing device, else by a fixed rule (half the size
  // for each narrow character, the full size for a wide one, 1.15 times the size in height).
  TextMeasure Measure() const;
  static TextMeasure ApproximateMeasure();

  // The keyboard's and the pad's selection in the top-most window.
  UiFocus& focus() { return focus_; }

  // SceneService.
  void LateFrame() override;
  // CanvasPass.
  void DrawCanvas(RenderDevice& device, const CanvasMapping& mapping) override;

 private:
  struct Hit {
    GameObject* object = nullptr;
  };
  // What one pointer holds.
  struct Capture {
    PointerId pointer = kMousePointer;
    ComponentRef<UiWidget> captured;     // the widget following the held pointer
    ComponentRef<UiWidget> drag_parent;  // the scroll list that takes over once the pointer moves
  };
  std::vector<Canvas*> OrderedCanvases();
  void LayoutNode(GameObject& object, const UiPlacement& parent, bool forced);
  void DrawNode(GameObject& object, const UiPlacement& parent, UiPainter& painter);
  void HitNode(GameObject& object, const UiPlacement& parent, const RectF* clip, Vec2 point, Hit& hit);
  void RouteOne(const PointerState& p, Capture& capture);
  void BeginPress(const PointerState& p, Capture& capture);
  void HandOverToDragParent(Vec2 position, Capture& capture);
  Capture& CaptureOf(PointerId pointer);
  bool HeldByAnother(const UiWidget& widget, const Capture& capture) const;
  static UiWidget* LiveCapture(const Capture& capture);
  void Scroll(const PointerState& mouse);

  Scene& scene_;
  CanvasPassRegistration pass_;
  std::vector<ComponentRef<Canvas>> canvases_;
  std::vector<Capture> captures_;
  ComponentRef<UiWidget> focused_;  // the widget the last press went to
  UiFocus focus_;
  bool always_from_scratch_ = false;
};

}  // namespace engine
