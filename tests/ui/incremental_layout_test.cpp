// The UI lays out only what changed since the last pass. Two identical trees get the same random
// changes; one is laid out only by the frames (the incremental pass), the other also from
// scratch over every object after each frame. Every rectangle, transform and scroll must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

class Tree {
 public:
  explicit Tree(bool from_scratch) {
    ui().SetAlwaysFromScratch(from_scratch);
    canvas_ = &scene_.CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<UiRect>();
    // A window with a scrolled grid of slots, a nested grid in one slot, a stretched panel, a
    // hidden pop-up, an object without a rectangle holding rectangles, and a nested canvas.
    GameObject& window = Box("Window", *canvas_, {100, 50, 900, 700});
    window.AddComponent<Image>();
    GameObject& viewport = Box("Viewport", window, {20, 20, 600, 400});
    auto& list = viewport.AddComponent<ScrollList>();
    GameObject& content = Box("Content", viewport, {0, 0, 600, 0});
    auto& grid = content.AddComponent<GridLayout>();
    grid.cell_size = {100, 100};
    grid.spacing = {10, 10};
    grid.columns = 4;
    grid.padding = {5, 6, 7, 8};
    list.SetContent(*content.GetComponent<UiRect>());
    for (int i = 0; i < 14; ++i) {
      GameObject& slot = scene_.CreateObject("Slot" + std::to_string(i), &content);
      slot.AddComponent<UiRect>().pivot = {0.25f * static_cast<float>(i % 5), 0.5f};
      Box("Icon", slot, {10, 10, 80, 80}).AddComponent<Image>();
    }
    GameObject& inner = *content.FindChild("Slot3");
    auto& inner_grid = inner.AddComponent<GridLayout>();
    inner_grid.cell_size = {20, 30};
    inner_grid.columns = 2;
    inner_grid.fit_size = false;  // a grid sizing itself inside a grid cell would be resized every pass
    for (int i = 0; i < 3; ++i) scene_.CreateObject("Cell" + std::to_string(i), &inner).AddComponent<UiRect>();
    GameObject& panel = scene_.CreateObject("Panel", &window);
    panel.AddComponent<UiRect>().Stretch(10, 450, 10, 10);
    Box("Caption", panel, {0, 0, 300, 40});
    // A list that stretches with the panel over a strip as wide as the list: both follow the
    // window's size through their anchors.
    GameObject& panel_list = scene_.CreateObject("PanelList", &panel);
    panel_list.AddComponent<UiRect>().Stretch(0, 40, 0, 0);
    auto& strip_list = panel_list.AddComponent<ScrollList>();
    GameObject& strip = scene_.CreateObject("Strip", &panel_list);
    auto& strip_rect = strip.AddComponent<UiRect>();
    strip_rect.Stretch();
    auto& strip_grid = strip.AddComponent<GridLayout>();
    strip_grid.columns = 3;
    strip_grid.cell_size = {60, 60};
    for (int i = 0; i < 10; ++i) scene_.CreateObject("Tile" + std::to_string(i), &strip).AddComponent<UiRect>();
    strip_list.SetContent(strip_rect);
    strip_list.SetScroll({0, 5000});
    GameObject& popup = Box("Popup", *canvas_, {300, 200, 400, 300});
    GameObject& popup_list = Box("PopupList", popup, {0, 0, 400, 300});
    popup_list.AddComponent<ScrollList>().horizontal = true;
    GameObject& row = Box("Row", popup_list, {0, 0, 0, 300});
    auto& row_grid = row.AddComponent<GridLayout>();
    row_grid.columns = 9;
    row_grid.cell_size = {90, 290};
    for (int i = 0; i < 6; ++i) scene_.CreateObject("Card" + std::to_string(i), &row).AddComponent<UiRect>();
    popup.SetActive(false);
    GameObject& folder = scene_.CreateObject("Folder", canvas_);  // no rectangle of its own
    Box("Loose", folder, {0, 0, 50, 50});
    GameObject& nested = Box("Nested", *canvas_, {0, 600, 400, 200});
    nested.AddComponent<Canvas>();
    Box("NestedBox", nested, {5, 5, 50, 50}).AddComponent<GridLayout>();
    Frame();
  }

  GameObject& Box(const std::string& name, GameObject& parent, RectF r) {
    GameObject& o = scene_.CreateObject(name, &parent);
    o.AddComponent<UiRect>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {r.x, r.y}, {r.w, r.h});
    return o;
  }

  void Frame() {
    scene_.Tick(1.0f / 60.0f);
    Input::BeginFrame();
  }
  UiSystem& ui() { return scene_.Service<UiSystem>(); }
  Scene& scene() { return scene_; }
  GameObject& canvas() { return *canvas_; }

  // Every object under the canvas, hidden ones too, in tree order.
  std::vector<GameObject*> Objects() {
    std::vector<GameObject*> out;
    Collect(*canvas_, out);
    return out;
  }

  // Everything the layout decides or reads, exactly (floats as hexadecimal).
  std::vector<std::string> Snapshot() {
    std::vector<std::string> lines;
    for (GameObject* o : Objects()) {
      std::string line = Path(*o);
      auto add = [&line](const char* what, Vec2 v) {
        char text[96];
        std::snprintf(text, sizeof text, " %s=%a,%a", what, static_cast<double>(v.x), static_cast<double>(v.y));
        line += text;
      };
      line += o->activeSelf() ? " shown" : " hidden";
      add("pos", o->localPosition());
      add("scale", o->localScale());
      if (const UiRect* r = o->GetComponent<UiRect>()) {
        add("amin", r->anchor_min);
        add("amax", r->anchor_max);
        add("pivot", r->pivot);
        add("delta", r->size_delta);
        const RectF c = r->CanvasRect();
        add("at", {c.x, c.y});
        add("size", {c.w, c.h});
      }
      if (const ScrollList* l = o->GetComponent<ScrollList>()) add("scroll", l->scroll());
      lines.push_back(std::move(line));
    }
    return lines;
  }

 private:
  static void Collect(GameObject& o, std::vector<GameObject*>& out) {
    if (o.IsRemoved()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i), out);
  }
  static std::string Path(const GameObject& o) {
    return o.parent() == nullptr ? o.name() : Path(*o.parent()) + "/" + o.name();
  }

  Scene scene_;
  GameObject* canvas_ = nullptr;
};

// One random change, made the same way on either tree (they have the same shape, so the same
// draws pick the same objects). Returns what it did, for the failure message.
std::string Change(Tree& tree, std::uint32_t seed, int serial) {
  std::mt19937 rng(seed);
  auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  auto real = [&rng](float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng() % 1001) / 1000.0f;
  };
  std::vector<GameObject*> all = tree.Objects();
  if (all.size() < 2) return "nothing";
  // Never the canvas itself; objects near the top more often, as their changes reach furthest.
  GameObject& o = *all[1 + std::min(pick(all.size() - 1), pick(all.size() - 1))];
  UiRect* rect = o.GetComponent<UiRect>();
  GridLayout* grid = o.GetComponent<GridLayout>();
  ScrollList* list = o.GetComponent<ScrollList>();
  const std::string who = o.name();
  switch (pick(15)) {
    case 0:
      o.SetActive(!o.activeSelf());
      return "toggle " + who;
    case 1:
      o.SetLocalPosition({real(-50, 300), real(-50, 300)});
      return "move " + who;
    case 2:
      o.SetLocalScale({real(0.5f, 2.0f), real(0.5f, 2.0f)});
      return "scale " + who;
    case 3:
      if (rect == nullptr) return "nothing";
      rect->anchor_min = {real(0, 0.5f), real(0, 0.5f)};
      rect->anchor_max = {real(0.5f, 1), real(0.5f, 1)};
      return "anchors " + who;
    case 4:
      if (rect == nullptr) return "nothing";
      rect->pivot = {real(0, 1), real(0, 1)};
      return "pivot " + who;
    case 5:
      if (rect == nullptr) return "nothing";
      rect->size_delta = {real(0, 500), real(0, 500)};
      return "size " + who;
    case 6:
      if (grid == nullptr) return "nothing";
      grid->columns = static_cast<int>(1 + pick(6));
      grid->cell_size = {real(10, 150), real(10, 150)};
      return "grid shape " + who;
    case 7:
      if (grid == nullptr) return "nothing";
      grid->spacing = {real(0, 20), real(0, 20)};
      grid->padding = {real(0, 9), real(0, 9), real(0, 9), real(0, 9)};
      grid->fit_size = !grid->fit_size;
      return "grid spacing " + who;
    case 8:
      if (grid != nullptr) {
        grid->SetEnabled(!grid->enabled());
        return "grid on/off " + who;
      }
      if (rect == nullptr) return "nothing";
      {
        auto& added = o.AddComponent<GridLayout>();
        added.columns = static_cast<int>(1 + pick(3));
        // Mostly not sized to its cells: a grid sizing itself inside another grid's cell is
        // resized every pass, and every pass over it would hide a change the layout missed.
        added.fit_size = pick(4) == 0;
      }
      return "grid added " + who;
    case 9:
      if (list == nullptr) return "nothing";
      list->SetScroll({real(-100, 2000), real(-100, 2000)});
      return "scroll " + who;
    case 10:
      if (list == nullptr) return "nothing";
      list->vertical = !list->vertical;
      list->horizontal = !list->horizontal;
      return "scroll axes " + who;
    case 11: {
      GameObject& child = tree.scene().CreateObject("New" + std::to_string(serial), &o);
      child.AddComponent<UiRect>().Place({0, 0}, {real(0, 1), real(0, 1)}, {real(0, 50), real(0, 50)},
                                         {real(10, 120), real(10, 120)});
      return "new child under " + who;
    }
    case 12:
      if (all.size() < 25) return "nothing";  // keep enough of the tree to change
      o.Remove();
      return "remove " + who;
    case 13:
      o.SetSiblingIndex(pick(8));
      return "reorder " + who;
    default: {
      GameObject& to = *all[pick(all.size())];
      for (GameObject* p = &to; p != nullptr; p = p->parent()) {
        if (p == &o) return "nothing";  // not under its own subtree
      }
      o.SetParent(&to);
      return "move " + who + " under " + to.name();
    }
  }
}

void ExpectSame(Tree& incremental, Tree& scratch, const std::string& when) {
  const std::vector<std::string> a = incremental.Snapshot();
  const std::vector<std::string> b = scratch.Snapshot();
  ASSERT_EQ(a.size(), b.size()) << when;
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << when;
}

TEST(IncrementalLayoutTest, AfterRandomChangesEqualsALayoutFromScratch) {
  for (std::uint32_t run = 1; run <= 30; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Time::ResetForTests();
    Input::Reset();
    auto incremental = std::make_unique<Tree>(false);
    auto scratch = std::make_unique<Tree>(true);
    std::mt19937 seeds(run);
    std::string log;
    for (int frame = 0; frame < 80; ++frame) {
      const int changes = static_cast<int>(seeds() % 4);  // some frames change nothing
      for (int c = 0; c < changes; ++c) {
        const auto seed = static_cast<std::uint32_t>(seeds());
        const int serial = frame * 10 + c;
        log += Change(*incremental, seed, serial) + "; ";
        Change(*scratch, seed, serial);
      }
      // The frame lays out before the removals at its end; a pass after it, as drawing makes,
      // sees the tree without them. Both moments must agree.
      incremental->Frame();
      scratch->Frame();
      ExpectSame(*incremental, *scratch, "frame " + std::to_string(frame) + " after " + log);
      incremental->ui().LayoutAll();
      scratch->ui().LayoutAll();
      ExpectSame(*incremental, *scratch, "the pass after frame " + std::to_string(frame) + " after " + log);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  Input::Reset();
}

// Nothing changed: the pass visits nothing and moves nothing; a change deep down is found.
TEST(IncrementalLayoutTest, AQuietTreeStaysCleanAndADeepChangeIsFound) {
  Time::ResetForTests();
  Input::Reset();
  Tree tree(false);
  tree.Frame();
  tree.Frame();
  EXPECT_FALSE(tree.canvas().layoutSubtreeDirty());
  for (GameObject* o : tree.Objects()) {
    bool in_window = false;
    for (const GameObject* p = o; p != nullptr; p = p->parent()) in_window = in_window || p->name() == "Window";
    if (in_window && o->activeInHierarchy()) {
      EXPECT_FALSE(o->layoutSubtreeDirty()) << o->name();
    }
  }
  GameObject& slot = *tree.canvas().FindChild("Window/Viewport/Content/Slot5");
  slot.SetActive(false);
  EXPECT_TRUE(tree.canvas().layoutSubtreeDirty());
  tree.Frame();
  // The grid closed the gap: the next slot took the hidden one's cell.
  const RectF next = tree.canvas().FindChild("Window/Viewport/Content/Slot6")->GetComponent<UiRect>()->CanvasRect();
  slot.SetActive(true);
  tree.Frame();
  const RectF back = tree.canvas().FindChild("Window/Viewport/Content/Slot5")->GetComponent<UiRect>()->CanvasRect();
  EXPECT_FLOAT_EQ(next.x, back.x);
  EXPECT_FLOAT_EQ(next.y, back.y);
  Input::Reset();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(IncrementalLayoutTest, AFieldReadsItsValueAndMarksOnlyWhenTheValueChanges) {
  Scene scene;
  GameObject& o = scene.CreateObject("o");
  UiRect& rect = o.AddComponent<UiRect>();
  o.ClearLayoutDirty();
  rect.size_delta = {100.0f, 100.0f};  // what it already holds
  EXPECT_FALSE(o.layoutDirty());
  rect.size_delta = {3.0f, 4.0f};
  EXPECT_TRUE(o.layoutDirty());
  EXPECT_EQ(rect.size_delta.x, 3.0f);
  EXPECT_EQ(rect.size_delta.y, 4.0f);
  EXPECT_EQ(rect.size_delta, (Vec2{3.0f, 4.0f}));
  o.ClearLayoutDirty();
  o.SetLocalPosition(o.localPosition());
  EXPECT_FALSE(o.layoutDirty());
  o.SetLocalScale({2.0f, 2.0f});
  EXPECT_TRUE(o.layoutDirty());
}

}  // namespace
}  // namespace engine
