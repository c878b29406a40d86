/*
 * Drives menu selection once a frame. Update picks the scope, repairs the selection if its button
 * has gone or moved out of that scope, and only then reads keys, so a step starts from a usable
 * button when there is one. New selections go through Focus, which also records the grid cell and
 * visible centre that Recover later uses to find a replacement. Steps try the grid first and fall
 * back to on-screen geometry. The helpers walk the object tree afresh on each call, so rebuilt or
 * hidden objects are noticed without any notification.
 */
#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/actions.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_rect.h"

namespace engine {
namespace {

constexpr Color kFrameColor{255, 214, 64, 255};

// Asks about the object alone, not its parents. Collect and FindScope test each child on the way
// down, so one hidden object cuts off everything under it.
bool Shown(const GameObject& object) { return object.activeSelf() && !object.IsRemoved(); }

// An object counts as within itself, and null is within nothing.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

// Accepts null. The UiRect test matters because VisiblePart, ScrollIntoView and Draw dereference
// that component without checking it.
bool Usable(const Button* button) {
  return button != nullptr && button->focusable && button->isActiveAndEnabled() && button->interactable() &&
         !button->gameObject().IsRemoved() && button->gameObject().GetComponent<UiRect>() != nullptr;
}

Vec2 Centre(const RectF& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// Rectangles that don't overlap give zero size, not a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
RectF Intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w);
  const float y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What of the object's rectangle its clipping ancestors (scroll lists) let show.
RectF VisiblePart(const GameObject& object) {
  RectF visible = object.GetComponent<UiRect>()->CanvasRect();
  for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
    const UiRect* rect = o->GetComponent<UiRect>();
    if (rect != nullptr && rect->clip_children) visible = Intersect(visible, rect->CanvasRect());
  }
  return visible;
}

// Only the direct parent counts, and a disabled grid is treated as no grid.
GridLayout* GridOf(const GameObject& object) {
  GameObject* parent = object.parent();
  GridLayout* grid = parent != nullptr ? parent->GetComponent<GridLayout>() : nullptr;
  return grid != nullptr && grid->isActiveAndEnabled() ? grid : nullptr;
}

// The grid's cells, as the grid lays them out.
std::vector<GameObject*> Cells(const GameObject& folder) {
  // Positions in this list are the indices used by GridStep and grid_index_. Hidden children take
  // no index: with A, a hidden B and C, C is cell 1.
  std::vector<GameObject*> cells;
  for (std::size_t i = 0; i < folder.ChildCount(); ++i) {
    GameObject& child = folder.Child(i);
    if (Shown(child) && child.GetComponent<UiRect>() != nullptr) cells.push_back(&child);
  }
  return cells;
}

Button* ButtonOf(GameObject* object) {
  Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
  return Usable(button) ? button : nullptr;
}

// Scrolls the lists around the object so all of it shows.
void ScrollIntoView(GameObject& object) {
  // Goes from the innermost list outwards and reads the rectangles again for each, because
  // scrolling an inner list can move the target inside the outer one.
  for (GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
    ScrollList* list = o->GetComponent<ScrollList>();
    if (list == nullptr || !list->isActiveAndEnabled()) continue;
    const UiPlacement view = o->GetComponent<UiRect>()->Placement();
    const RectF target = object.GetComponent<UiRect>()->CanvasRect();
    const RectF port = view.Rect();
    Vec2 shift{};
    // When the target overruns the far edge, the smaller shift wins, so a target larger than the
    // view lines up at its start. In a view from 0 to 100, a target from 150 to 200 shifts by 100,
    // while one from 50 to 250 shifts by 50 and shows its top.
    if (target.y < port.y)
      shift.y = target.y - port.y;
    else if (target.y + target.h > port.y + port.h)
      shift.y = std::min(target.y - port.y, target.y + target.h - port.y - port.h);
    if (target.x < port.x)
      shift.x = target.x - port.x;
    else if (target.x + target.w > port.x + port.w)
      shift.x = std::min(target.x - port.x, target.x + target.w - port.x - port.w);
    if (shift.x == 0.0f && shift.y == 0.0f) continue;
    // The shift is in canvas pixels but the scroll is in the list's own units: 100 pixels at scale
    // 2 is 50 units. A zero scale gives no scroll instead of a division by zero.
    const Vec2 units{view.scale.x != 0.0f ? shift.x / view.scale.x : 0.0f,
                     view.scale.y != 0.0f ? shift.y / view.scale.y : 0.0f};
    list->SetScroll(list->scroll() + units);
  }
}

// Lists a parent before its children and siblings in child order; FirstFocus relies on this when
// it takes the front element.
void Collect(GameObject& object, std::vector<Button*>& out) {
  if (Button* button = ButtonOf(&object)) out.push_back(button);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (Shown(child)) Collect(child, out);
  }
}

// Each scope found overwrites the previous one, so the deepest and latest in child order wins.
// Children with their own Canvas are skipped, since FindTopScope starts a separate walk from each
// canvas it is given.
void FindScope(GameObject& object, FocusScope*& top) {
  if (FocusScope* scope = object.GetComponent<FocusScope>(); scope != nullptr && scope->isActiveAndEnabled()) {
    top = scope;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (Shown(child) && child.GetComponent<Canvas>() == nullptr) FindScope(child, top);
  }
}

// The order is a priority: ReadSteps takes the first match, so Left beats Right when both go down
// in one frame. held_ is an index into this table.
constexpr std::array<std::pair<Action, FocusDirection>, 4> kSteps{{
    {Action::MenuLeft, FocusDirection::Left},
    {Action::MenuRight, FocusDirection::Right},
    {Action::MenuUp, FocusDirection::Up},
    {Action::MenuDown, FocusDirection::Down},
}};

}  // namespace

Button* UiFocus::focused() const { return focused_.Get(); }

FocusScope* UiFocus::scope() const { return scope_.Get(); }

// Scopes in later canvases replace those in earlier ones, so the order of the list decides which
// is on top. With no menu open the result is null and Update drops the selection.
FocusScope* UiFocus::FindTopScope(const std::vector<Canvas*>& canvases) const {
  if (!Actions::MenuOpen()) return nullptr;
  FocusScope* top = nullptr;
  for (Canvas* canvas : canvases) FindScope(canvas->gameObject(), top);
  return top;
}

std::vector<Button*> UiFocus::Focusables() const {
  std::vector<Button*> out;
  if (FocusScope* s = scope()) Collect(s->gameObject(), out);
  return out;
}

// first_focus may name a button or a folder of them. If it is hidden, outside the scope or holds
// no usable button, the first usable button in tree order is taken.
Button* UiFocus::FirstFocus() const {
  FocusScope* s = scope();
  if (s == nullptr) return nullptr;
  if (GameObject* first = s->first_focus.Get(); first != nullptr && Shown(*first) && IsWithin(first, s->gameObject())) {
    if (Button* button = ButtonOf(first)) return button;
    for (GameObject* cell : Cells(*first)) {
      if (Button* button = ButtonOf(cell)) return button;
    }
  }
  const std::vector<Button*> all = Focusables();
  return all.empty() ? nullptr : all.front();
}

Button* UiFocus::Recover() const {
  // A slot rebuilt in its place takes over; else the button nearest where the old one was.
  if (GameObject* folder = grid_.Get(); folder != nullptr && Shown(*folder) && grid_index_ >= 0) {
    const std::vector<GameObject*> cells = Cells(*folder);
    if (!cells.empty()) {
      // The index is clamped because the grid may have shrunk: old index 4 with 3 cells left gives
      // cell 2, the last one.
      if (Button* heir =
              ButtonOf(cells[std::min<std::size_t>(static_cast<std::size_t>(grid_index_), cells.size() - 1)])) {
        if (scope() != nullptr && IsWithin(&heir->gameObject(), scope()->gameObject())) return heir;
      }
    }
  }
  Button* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Button* b : Focusables()) {
    const Vec2 d = Centre(VisiblePart(b->gameObject())) - centre_;
    // The strict comparison leaves ties with the button that comes first in tree order.
    if (const float dist = d.Length(); dist < best) {
      best = dist;
      nearest = b;
    }
  }
  return nearest;
}

// Null clears the selection, including the scope's last_focus.
void UiFocus::Focus(Button* button) {
  focused_ = button != nullptr ? button->RefAs(button) : ComponentRef<Button>{};
  if (FocusScope* s = scope()) s->last_focus = focused_;
  // Reset first, so a button outside a grid doesn't leave an old cell behind for Recover to use.
  grid_ = {};
  grid_index_ = -1;
  if (button == nullptr) return;
  GameObject& object = button->gameObject();
  if (GridOf(object) != nullptr) {
    const std::vector<GameObject*> cells = Cells(*object.parent());
    const auto at = std::find(cells.begin(), cells.end(), &object);
    if (at != cells.end()) {
      grid_ = object.parent()->Ref();
      grid_index_ = static_cast<int>(at - cells.begin());
    }
  }
  ScrollIntoView(object);
  // Taken after scrolling, so it records where the button ends up showing.
  centre_ = Centre(VisiblePart(object));
}

// False means nothing moved, and Step then searches by position. That covers a button outside a
// grid, no cell in that direction, and a cell without a usable button.
bool UiFocus::StepInGrid(Button& from, FocusDirection direction) {
  GridLayout* grid = GridOf(from.gameObject());
  if (grid == nullptr) return false;
  const std::vector<GameObject*> cells = Cells(*from.gameObject().parent());
  const auto at = std::find(cells.begin(), cells.end(), &from.gameObject());
  if (at == cells.end()) return false;
  const std::optional<int> next =
      GridStep(static_cast<int>(at - cells.begin()), static_cast<int>(cells.size()), grid->columns, direction);
  if (!next) return false;
  Button* target = ButtonOf(cells[static_cast<std::size_t>(*next)]);
  if (target == nullptr) return false;
  Focus(target);
  return true;
}

void UiFocus::Step(FocusDirection direction) {
  frame_shown_ = true;
  Button* from = focused();
  // With nothing selected, the first key only picks a starting button and does not move on from
  // it.
  if (from == nullptr) {
    Focus(FirstFocus());
    return;
  }
  if (StepInGrid(*from, direction)) return;
  // Out of the grid, or between buttons: by where they show now.
  std::vector<Button*> candidates;
  std::vector<RectF> rects;
  for (Button* b : Focusables()) {
    if (b == from) continue;
    const RectF visible = VisiblePart(b->gameObject());
    // Buttons wholly clipped away can't be picked by position; inside a grid, StepInGrid can still
    // reach them and scroll to them.
    if (visible.w <= 0.0f || visible.h <= 0.0f) continue;
    candidates.push_back(b);
    rects.push_back(visible);
  }
  // candidates and rects are filled in pairs, so the returned index fits both. A negative one
  // leaves the selection alone.
  const int pick = NearestInDirection(VisiblePart(from->gameObject()), rects, direction);
  if (pick >= 0) Focus(candidates[static_cast<std::size_t>(pick)]);
}

// With nothing selected this selects without clicking. A hidden frame does not hold back the click
// on an existing selection.
void UiFocus::Confirm() {
  frame_shown_ = true;
  Button* button = focused();
  if (button == nullptr) {
    Focus(FirstFocus());
    return;
  }
  // The same handler a tap runs, so every rule behind it runs unchanged.
  button->onClick.Invoke();
}

// A fresh press steps at once and restarts the delay. Repeats run only while the first held action
// in table order is also the last one pressed.
void UiFocus::ReadSteps() {
  int held = -1;
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    if (Actions::Pressed(kSteps[i].first)) {
      held_ = static_cast<int>(i);
      repeat_in_ = kRepeatDelay;
      Step(kSteps[i].second);
      return;
    }
    if (held < 0 && Actions::Held(kSteps[i].first)) held = static_cast<int>(i);
  }
  if (held < 0 || held != held_) {
    held_ = held < 0 ? -1 : held_;
    return;
  }
  repeat_in_ -= Time::UnscaledDeltaTime();
  if (repeat_in_ > 0.0f) return;
  // Adding keeps the overshoot, so the rate doesn't drift with frame length: 0.02 left minus a
  // 0.05 frame is -0.03, and the next wait is 0.07. At most one step happens per frame.
  repeat_in_ += kRepeatInterval;
  Step(kSteps[static_cast<std::size_t>(held_)].second);
}

void UiFocus::Update(const std::vector<Canvas*>& canvases) {
  FocusScope* top = FindTopScope(canvases);
  if (top != scope()) {
    scope_ = top != nullptr ? top->RefAs(top) : ComponentRef<FocusScope>{};
    // Cleared directly because Focus(nullptr) would also wipe the new scope's last_focus before it
    // is read below.
    focused_ = {};
    grid_ = {};
    // A key still held from the previous scope no longer matches, so it can't repeat here until it
    // is pressed again.
    held_ = -1;
    if (top == nullptr) return;
    Button* back = top->last_focus.Get();
    Focus(Usable(back) && IsWithin(&back->gameObject(), top->gameObject()) ? back : FirstFocus());
  }
  if (top == nullptr) return;
  Button* now = focused();
  if (!Usable(now) || !IsWithin(&now->gameObject(), top->gameObject()))
    Focus(now == nullptr && !grid_ ? FirstFocus() : Recover());

  const bool pointer_pressed = Input::Pointer().pressed || std::any_of(Input::Touches().begin(), Input::Touches().end(),
                                                                       [](const PointerState& t) { return t.pressed; });
  // Done before the keys are read, so a menu key in the same frame shows the frame again. The
  // selection itself stays.
  if (pointer_pressed) frame_shown_ = false;

  ReadSteps();
  if (Actions::Pressed(Action::Confirm)) Confirm();
}

void UiFocus::Draw(UiPainter& painter) const {
  const Button* button = focused();
  if (!frame_shown_ || !Usable(button)) return;
  const GameObject& object = button->gameObject();
  // Large enough to act as no limit until a clipping ancestor narrows it.
  RectF clip{-1e6f, -1e6f, 2e6f, 2e6f};
  for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
    const UiRect* rect = o->GetComponent<UiRect>();
    if (rect != nullptr && rect->clip_children) clip = Intersect(clip, rect->CanvasRect());
  }
  const RectF r = object.GetComponent<UiRect>()->CanvasRect();
  const float w = kFrameWidth;
  painter.PushClip(clip);
  // The bars lie inside the button's rectangle, and the side bars fill only the height between the
  // top and bottom ones, so the corners are painted once. A button 50 high with 6-pixel bars gets
  // sides 38 high.
  painter.FillRect({r.x, r.y, r.w, w}, kFrameColor);
  painter.FillRect({r.x, r.y + r.h - w, r.w, w}, kFrameColor);
  painter.FillRect({r.x, r.y + w, w, r.h - 2 * w}, kFrameColor);
  painter.FillRect({r.x + r.w - w, r.y + w, w, r.h - 2 * w}, kFrameColor);
  painter.PopClip();
}

}  // namespace engine
