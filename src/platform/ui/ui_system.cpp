/*
 * Keeps a scene's canvases in drawing order and runs three walks over their object trees: layout,
 * drawing and hit testing. The walks work out placements the same way, from the canvas root down,
 * so what is drawn at a point is also what is hit there. Once a frame LateFrame lays out, lets the
 * focus act and then routes pointers, and DrawCanvas lays out again before it paints. Each pointer
 * has a Capture entry that ties it to the widget that took its press until release, cancel or
 * hand-over to a dragging parent. Widgets and canvases are held through weak references and
 * filtered by Live before use, because callbacks may remove or disable them.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_widget.h"
#include "platform/ui/utf8.h"

namespace engine {
namespace {

// Turns a missing component and a disabled one into the same null, so callers need a single test.
template <class T>
T* Live(T* component) {
  return component != nullptr && component->isActiveAndEnabled() ? component : nullptr;
}

// Looks at the object's own flag only. The walks stop at the first hidden object, so the ancestors
// up to the canvas have already passed this test.
bool Shown(const GameObject& object) { return object.activeSelf() && !object.IsRemoved(); }

// A nested canvas is drawn as a canvas of its own, not as part of its parent's tree.
bool StartsOwnCanvas(const GameObject& object) { return object.GetComponent<Canvas>() != nullptr; }

// An enabled widget catches the pointer even with no raycast target beside it; a graphic does so
// only when marked.
bool CatchesPointer(const GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.isActiveAndEnabled()) continue;
    if (ComponentAs<UiWidget>(c) != nullptr) return true;
    if (auto* g = ComponentAs<UiGraphic>(c); g != nullptr && g->raycast_target) return true;
  }
  return false;
}

// The right and bottom edges are outside: with x = 0 and w = 10, 0 is in and 10 is not. Touching
// rectangles therefore never share a point, and an empty one contains nothing.
bool InRect(const RectF& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h; }

// Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 give x0
// = 20, x1 = 10 and a width of 0, which InRect then refuses for any point.
RectF Intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w);
  const float y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The object counts as within itself. A null object, as TopMostAt gives over empty space, answers
// false.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
  pass_ = scene_.Service<RenderSystem>().AddCanvasPass(*this, kCanvasPassOrder);
}

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
  // Removing first keeps one entry per canvas and moves a canvas added again to the end, which
  // puts it on top of others with the same sort order.
  RemoveCanvas(canvas);
  canvases_.push_back(canvas.RefAs(&canvas));
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // References to canvases that no longer exist are swept out on the same pass.
  std::erase_if(canvases_, [&canvas](const ComponentRef<Canvas>& r) { return !r.Alive() || r.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::OrderedCanvases() {
  std::vector<Canvas*> out;
  for (const auto& ref : canvases_) {
    if (Canvas* c = Live(ref.Get())) out.push_back(c);
  }
  // The sort must be stable: canvases with equal sort_order keep the order in which they were
  // added.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  return out;
}

// Works without a device. At size 20, two Latin letters and one Hangul syllable measure 10 + 10 +
// 20 = 40 wide and 23 high. A line break is counted as one more narrow character; the height is
// that of a single line.
TextMeasure UiSystem::ApproximateMeasure() {
  return [](std::string_view utf8, const TextStyle& style) {
    float width = 0.0f;
    std::size_t pos = 0;
    char32_t cp = 0;
    const auto size = static_cast<float>(style.size);
    while (pos < utf8.size()) {
      // The answer can be ignored: a malformed byte still moves pos by one, so the loop ends, and
      // it counts as a narrow character.
      DecodeUtf8(utf8, pos, cp);
      width += IsBreakAnywhereScript(cp) ? size : size * 0.5f;
    }
    return TextureInfo{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(size * 1.15f))};
  };
}

TextMeasure UiSystem::Measure() const {
  // The choice is made at the time of this call: a function obtained while there is no device
  // stays approximate, even if one is installed later.
  if (Graphics::Device() == nullptr) return ApproximateMeasure();
  // Asked for the device at each measure: it may be replaced while the scene lives.
  return [](std::string_view utf8, const TextStyle& style) {
    RenderDevice* device = Graphics::Device();
    return device != nullptr ? device->MeasureText(utf8, style) : ApproximateMeasure()(utf8, style);
  };
}

// Layout ----------------------------------------------------------------------------------------

void UiSystem::LayoutAll() {
  for (Canvas* canvas : OrderedCanvases()) {
    // A nested canvas is reached from this list, not through its parent's walk, and is placed from
    // the root like any other.
    LayoutNode(canvas->gameObject(), Canvas::RootPlacement(), always_from_scratch_);
  }
}

void UiSystem::LayoutAllFromScratch() {
  for (Canvas* canvas : OrderedCanvases()) LayoutNode(canvas->gameObject(), Canvas::RootPlacement(), true);
}

// `forced`: the parent's rectangle moved, so everything under it is placed again. Otherwise only
// the marked objects and the paths down to them are visited. The marks are cleared before the
// object is laid out: what the layout itself moves (grid cells, a scrolled content) is marked
// again and looked at once more in the next pass, which finds it in place and leaves it clean.
void UiSystem::LayoutNode(GameObject& object, const UiPlacement& parent, bool forced) {
  if (!forced && !object.layoutSubtreeDirty()) return;
  // An object visited only because something below it is marked does not force its children; they
  // are judged by their own marks.
  const bool changed = forced || object.layoutDirty();
  object.ClearLayoutDirty();
  const bool root = object.GetComponent<Canvas>() != nullptr;
  const UiRect* rect = object.GetComponent<UiRect>();
  // An object with neither a canvas nor a rectangle ends its branch. DrawNode and HitNode stop at
  // the same place, so nothing below it is drawn or hit either.
  if (!root && rect == nullptr) return;
  // Must run before self is computed below, since the grid may resize the very rectangle that
  // PlaceIn reads.
  if (GridLayout* grid = Live(object.GetComponent<GridLayout>())) grid->Arrange(parent.size);
  // A grid sizing its own rectangle just now moves everything under it too.
  const bool children_forced = changed || object.layoutDirty();
  const UiPlacement self = root ? Canvas::RootPlacement() : rect->PlaceIn(parent);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (Shown(child) && !StartsOwnCanvas(child)) LayoutNode(child, self, children_forced);
  }
  // After the children: the content's size is known now.
  if (ScrollList* list = Live(object.GetComponent<ScrollList>())) list->Refresh(self);
}

// Drawing ---------------------------------------------------------------------------------------

void UiSystem::DrawCanvas(RenderDevice& device, const CanvasMapping& mapping) {
  // Widget callbacks run after LateFrame's layout and may have changed the tree, so it is brought
  // up to date before painting.
  LayoutAll();
  UiPainter painter(device, mapping, [](std::string_view path) {
    SpriteRegistry* sprites = Graphics::Sprites();
    return sprites != nullptr ? sprites->Get(path) : SpriteFrame{};
  });
  for (Canvas* canvas : OrderedCanvases()) DrawNode(canvas->gameObject(), Canvas::RootPlacement(), painter);
  // Drawn after the canvases so that the selection lies on top of them all.
  focus_.Draw(painter);
}

void UiSystem::DrawNode(GameObject& object, const UiPlacement& parent, UiPainter& painter) {
  const bool root = object.GetComponent<Canvas>() != nullptr;
  const UiRect* rect = object.GetComponent<UiRect>();
  if (!root && rect == nullptr) return;
  const UiPlacement self = root ? Canvas::RootPlacement() : rect->PlaceIn(parent);
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    // The object's own graphics come before the clip is pushed: clip_children cuts the children,
    // not the object itself.
    if (auto* g = Live(ComponentAs<UiGraphic>(object.ComponentAt(i)))) g->Draw(painter, self);
  }
  const bool clips = rect != nullptr && rect->clip_children;
  if (clips) {
    painter.PushClip(self.Rect());
    // Asked once the new clip is in place, so a list that is wholly out of view skips its subtree.
    // The early return has to pop as well, or the clip would stay on for whatever is drawn next.
    if (!painter.Visible(self.Rect())) {
      painter.PopClip();
      return;
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (Shown(child) && !StartsOwnCanvas(child)) DrawNode(child, self, painter);
  }
  if (clips) painter.PopClip();
}

// Pointer ---------------------------------------------------------------------------------------

GameObject* UiSystem::TopMostAt(Vec2 point) {
  Hit hit;
  // Visits objects in drawing order and lets each match overwrite the one before, so the last one
  // written is the top-most.
  for (Canvas* canvas : OrderedCanvases()) HitNode(canvas->gameObject(), Canvas::RootPlacement(), nullptr, point, hit);
  return hit.object;
}

// A null clip means that no ancestor clips. Otherwise it points into a caller's stack frame and
// must not be kept beyond the call.
void UiSystem::HitNode(GameObject& object, const UiPlacement& parent, const RectF* clip, Vec2 point, Hit& hit) {
  const bool root = object.GetComponent<Canvas>() != nullptr;
  const UiRect* rect = object.GetComponent<UiRect>();
  if (!root && rect == nullptr) return;
  const UiPlacement self = root ? Canvas::RootPlacement() : rect->PlaceIn(parent);
  const bool inside_clip = clip == nullptr || InRect(*clip, point);
  // A canvas object itself is never the hit. Missing this rectangle does not end the walk, because
  // children may reach outside their parent.
  if (!root && inside_clip && self.Contains(point) && CatchesPointer(object)) hit.object = &object;
  RectF child_clip{};
  const RectF* next_clip = clip;
  if (rect != nullptr && rect->clip_children) {
    // Nested clips only narrow: a list spanning 50..150 inside one spanning 0..100 leaves its
    // children 50..100.
    child_clip = clip != nullptr ? Intersect(*clip, self.Rect()) : self.Rect();
    if (!InRect(child_clip, point)) return;  // nothing under it can be hit here
    next_clip = &child_clip;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (Shown(child) && !StartsOwnCanvas(child)) HitNode(child, self, next_clip, point, hit);
  }
}

UiWidget* UiSystem::LiveCapture(const Capture& capture) { return Live(capture.captured.Get()); }

// The reference points into captures_ and adding an entry may move them, so use it before asking
// for another pointer's.
UiSystem::Capture& UiSystem::CaptureOf(PointerId pointer) {
  for (Capture& c : captures_) {
    if (c.pointer == pointer) return c;
  }
  Capture fresh;
  fresh.pointer = pointer;
  captures_.push_back(fresh);
  return captures_.back();
}

bool UiSystem::HeldByAnother(const UiWidget& widget, const Capture& capture) const {
  return std::any_of(captures_.begin(), captures_.end(), [&](const Capture& c) {
    // Entries are told apart by address, so `capture` must be the element of captures_ itself;
    // with a copy, a pointer's own widget would seem held by another.
    return &c != &capture && LiveCapture(c) == &widget;
  });
}

void UiSystem::BeginPress(const PointerState& p, Capture& capture) {
  const PointerEvent event{p.position, p.press_position, p.id};
  UiWidget* target = nullptr;
  // Starts from where the press began, as the pointer may have moved since within the frame. The
  // walk climbs until a widget accepts and goes no higher than the canvas object.
  for (GameObject* o = TopMostAt(p.press_position); o != nullptr && target == nullptr; o = o->parent()) {
    for (std::size_t i = 0; i < o->ComponentCount() && target == nullptr; ++i) {
      auto* w = Live(ComponentAs<UiWidget>(o->ComponentAt(i)));
      // A widget another finger holds keeps that finger; this press goes nowhere.
      if (w != nullptr && HeldByAnother(*w, capture)) return;
      if (w != nullptr && w->OnPointerDown(event)) target = w;
    }
    if (o->GetComponent<Canvas>() != nullptr) break;
  }
  // Pressing the focused widget again does not take its focus away, while a press that no widget
  // takes clears it.
  if (UiWidget* old = Live(focused_.Get()); old != nullptr && old != target) old->OnFocusLost();
  focused_ = target != nullptr ? target->RefAs(target) : ComponentRef<UiWidget>{};
  if (target == nullptr) return;
  capture.captured = target->RefAs(target);
  if (target->HandlesDrag()) return;
  // A button inside a scroll list: the list takes over if the pointer moves far enough.
  for (GameObject* o = target->gameObject().parent(); o != nullptr; o = o->parent()) {
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      auto* w = Live(ComponentAs<UiWidget>(o->ComponentAt(i)));
      // The nearest dragging ancestor wins, so with one list inside another the inner one takes
      // over.
      if (w != nullptr && w->HandlesDrag()) {
        capture.drag_parent = w->RefAs(w);
        return;
      }
    }
    if (o->GetComponent<Canvas>() != nullptr) break;
  }
}

void UiSystem::HandOverToDragParent(Vec2 position, Capture& capture) {
  UiWidget* parent = Live(capture.drag_parent.Get());
  // Cleared before anything else, so a press is handed over at most once. If the parent is gone,
  // the current widget simply keeps the press.
  capture.drag_parent = {};
  if (parent == nullptr) return;
  if (UiWidget* old = LiveCapture(capture)) old->OnPointerCancel();
  // Should the parent decline, the press belongs to nobody until the next one. The focus stays
  // where BeginPress put it.
  capture.captured = {};
  // The drag starts where the hand-over happens, so the list does not jump by the threshold.
  if (parent->OnPointerDown({position, position, capture.pointer})) capture.captured = parent->RefAs(parent);
}

void UiSystem::Scroll(const PointerState& mouse) {
  if (mouse.wheel == 0.0f) return;
  bool used = false;
  // The wheel needs no press: it is offered upward from the object under the mouse until a widget
  // uses it. Unlike a press, it does not stop at a canvas.
  for (GameObject* o = TopMostAt(mouse.position); o != nullptr && !used; o = o->parent()) {
    for (std::size_t i = 0; i < o->ComponentCount() && !used; ++i) {
      auto* w = Live(ComponentAs<UiWidget>(o->ComponentAt(i)));
      used = w != nullptr && w->OnScroll(mouse.wheel);
    }
  }
}

void UiSystem::RouteOne(const PointerState& p, Capture& capture) {
  // The widget was removed or disabled while held. The drag parent is dropped too, so it cannot
  // take over a press whose widget is gone.
  if (capture.captured && LiveCapture(capture) == nullptr) {
    capture.captured = {};
    capture.drag_parent = {};
  }

  auto release = [this, &p, &capture](Vec2 position) {
    if (UiWidget* w = LiveCapture(capture)) {
      // Worked out before OnPointerUp, whose callback may change the tree. The capture is also
      // cleared first, so this pointer no longer counts as held during the callback.
      const bool over_self = IsWithin(TopMostAt(position), w->gameObject());
      const PointerEvent event{position, p.press_position, p.id};
      capture.captured = {};
      capture.drag_parent = {};
      w->OnPointerUp(event, over_self);
    }
    capture.captured = {};
    capture.drag_parent = {};
  };

  // Let go and pressed again within one frame: the old press ends before the new one begins.
  const bool release_first = p.pressed && p.released && p.down;
  if (release_first) release(p.position);

  if (p.pressed) {
    // A new press while the old one is still held cancels the old one, so it does not count as a
    // click.
    if (UiWidget* old = LiveCapture(capture)) old->OnPointerCancel();
    capture.captured = {};
    capture.drag_parent = {};
    BeginPress(p, capture);
  } else if (UiWidget* w = LiveCapture(capture); w != nullptr && p.down) {
    if (w->HandlesDrag()) {
      w->OnPointerDrag({p.position, p.press_position, p.id});
    } else if (capture.drag_parent && (p.position - p.press_position).Length() > kDragThreshold) {
      // The distance must exceed the threshold: 12 units along one axis leave the press with the
      // button, 13 hand it to the list.
      HandOverToDragParent(p.position, capture);
    }
  }

  if (p.released && !release_first) {
    release(p.position);
  } else if (!p.down && !p.released && capture.captured) {
    // The pointer went away without a release (input reset): nothing is clicked.
    if (UiWidget* w = LiveCapture(capture)) w->OnPointerCancel();
    capture.captured = {};
    capture.drag_parent = {};
  }
}

void UiSystem::RoutePointer() {
  // A finger that vanished without a release (input reset, focus lost): its widget lets go.
  for (Capture& c : captures_) {
    if (Input::FindPointer(c.pointer) != nullptr) continue;
    if (UiWidget* w = LiveCapture(c)) w->OnPointerCancel();
    c.captured = {};
    c.drag_parent = {};
  }
  // The mouse entry stays. A finger holding nothing loses its entry and gets a blank one from
  // CaptureOf, which changes nothing because only a new press starts a capture.
  std::erase_if(captures_, [](const Capture& c) { return !c.captured && !c.drag_parent && c.pointer != kMousePointer; });

  const PointerState& mouse = Input::Pointer();
  Scroll(mouse);
  // The mouse goes first, then the fingers in order. If two press the same widget in one frame,
  // the earlier gets it and HeldByAnother turns the later away.
  RouteOne(mouse, CaptureOf(kMousePointer));
  for (const PointerState& finger : Input::Touches()) RouteOne(finger, CaptureOf(finger.id));
}

// The held test also covers a drag that has left the UI, and it counts fingers, while the position
// test looks at the mouse alone.
bool UiSystem::PointerOverUi() { return PointerHeld() || TopMostAt(Input::Pointer().position) != nullptr; }

bool UiSystem::PointerHeld() const {
  return std::any_of(captures_.begin(), captures_.end(), [](const Capture& c) { return LiveCapture(c) != nullptr; });
}

bool UiSystem::WantsTextInput() const {
  UiWidget* widget = Live(focused_.Get());
  const auto* input = widget != nullptr ? ComponentAs<const TextInput>(*widget) : nullptr;
  // Being the last widget pressed is not enough: the field must itself report that it is focused.
  return input != nullptr && input->focused();
}

void UiSystem::LateFrame() {
  // Comes first because the focus and the hit tests work on current placements.
  LayoutAll();
  focus_.Update(OrderedCanvases());
  RoutePointer();
}

}  // namespace engine
