#include <string>
#include <vector>

#include "platform/input/actions.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

using D = FocusDirection;

// Steps of the selection over inventory grids of 6 columns: 12 slots (two full rows), 20 (a
// last row of two) and 132 (22 full rows).
TEST(GridStepTest, StepsStopAtTheEdgesAndDownReachesAShortLastRow) {
  struct Case {
    int index, count;
    D direction;
    int expected;  // -1: the step leaves the grid
  };
  const std::vector<Case> cases = {
      {0, 12, D::Left, -1},     {0, 12, D::Up, -1},      {0, 12, D::Right, 1},     {0, 12, D::Down, 6},
      {5, 12, D::Right, -1},    {6, 12, D::Left, -1},    {11, 12, D::Down, -1},    {11, 12, D::Up, 5},
      {7, 12, D::Left, 6},      {5, 12, D::Down, 11},    {13, 20, D::Down, 19},    {12, 20, D::Down, 18},
      {17, 20, D::Down, 19},    {19, 20, D::Right, -1},  {18, 20, D::Right, 19},   {19, 20, D::Up, 13},
      {18, 20, D::Down, -1},    {131, 132, D::Down, -1}, {131, 132, D::Right, -1}, {126, 132, D::Left, -1},
      {125, 132, D::Down, 131}, {0, 132, D::Down, 6},    {66, 132, D::Up, 60},     {-1, 12, D::Right, -1},
      {12, 12, D::Left, -1},
  };
  for (const Case& c : cases) {
    const std::optional<int> step = GridStep(c.index, c.count, 6, c.direction);
    EXPECT_EQ(step.value_or(-1), c.expected)
        << "from " << c.index << " of " << c.count << " going " << static_cast<int>(c.direction);
  }
}

TEST(NearestInDirectionTest, PrefersTheOneInLineOverANearerOneAside) {
  const RectF from{100, 100, 100, 50};
  const std::vector<RectF> candidates = {
      {230, 300, 100, 50},  // right, far below
      {400, 110, 100, 50},  // right, in line
      {0, 100, 60, 50},     // left
      {100, 200, 100, 50},  // below
  };
  EXPECT_EQ(NearestInDirection(from, candidates, D::Right), 1);
  EXPECT_EQ(NearestInDirection(from, candidates, D::Left), 2);
  EXPECT_EQ(NearestInDirection(from, candidates, D::Down), 3);
  EXPECT_EQ(NearestInDirection(from, candidates, D::Up), -1);
}

// A window of the inventory's shape: a 6-column grid of 100-unit slots in a viewport two rows
// and a half high, and a button to the right of the grid.
class FocusTest : public UiSceneTest {
 protected:
  FocusTest() {
    Actions::Reset();
    window = &Box("Window", canvas(), {100, 100, 1200, 600});
    window->AddComponent<Image>();
    scope = &window->AddComponent<FocusScope>();
    GameObject& viewport = Box("Viewport", *window, {0, 0, 660, 250});
    viewport.AddComponent<Image>();
    list = &viewport.AddComponent<ScrollList>();
    folder = &Box("Content", viewport, {0, 0, 660, 0});
    auto& grid = folder->AddComponent<GridLayout>();
    grid.cell_size = {100, 100};
    grid.spacing = {10, 10};
    grid.columns = 6;
    list->SetContent(*folder->GetComponent<UiRect>());
    scope->first_focus = folder->Ref();
    GameObject& equip = Box("Equip", *window, {800, 20, 200, 80});
    equip.AddComponent<Image>();
    equip.AddComponent<Button>().onClick.AddListener([this] { clicked = "Equip"; });
  }
  ~FocusTest() override { Actions::Reset(); }

  void MakeSlots(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& slot = scene_.CreateObject(std::to_string(i), folder);
      slot.AddComponent<UiRect>();
      slot.AddComponent<Image>();
      slot.AddComponent<Button>().onClick.AddListener([this, i] { clicked = std::to_string(i); });
    }
  }
  void Key(engine::Key key) {
    Input::SetKey(key, true);
    Frame();
    Input::SetKey(key, false);
    Frame();
  }
  std::string Focused() {
    Button* b = ui().focus().focused();
    return b != nullptr ? b->gameObject().name() : "";
  }
  bool SlotShows(int i) {
    const RectF slot = folder->FindChild(std::to_string(i))->GetComponent<UiRect>()->CanvasRect();
    const RectF view = list->gameObject().GetComponent<UiRect>()->CanvasRect();
    return slot.y >= view.y - 0.01f && slot.y + slot.h <= view.y + view.h + 0.01f;
  }

  GameObject* window = nullptr;
  FocusScope* scope = nullptr;
  ScrollList* list = nullptr;
  GameObject* folder = nullptr;
  std::string clicked;
};

TEST_F(FocusTest, AShownScopeOpensAMenuAndStartsOnItsFirstSlot) {
  MakeSlots(12);
  Frame();
  EXPECT_TRUE(Actions::MenuOpen());
  EXPECT_EQ(Focused(), "0");
  EXPECT_FALSE(ui().focus().frame_shown());  // not until a menu key is used
  window->SetActive(false);
  Frame();
  EXPECT_FALSE(Actions::MenuOpen());
  EXPECT_EQ(ui().focus().focused(), nullptr);
}

TEST_F(FocusTest, ArrowsWalkTheGridAndLeaveItAtItsRightEdge) {
  MakeSlots(12);
  Frame();
  Key(Key::Right);
  EXPECT_EQ(Focused(), "1");
  EXPECT_TRUE(ui().focus().frame_shown());
  Key(Key::Down);
  EXPECT_EQ(Focused(), "7");
  Key(Key::Left);
  EXPECT_EQ(Focused(), "6");
  Key(Key::Left);  // the grid's left edge, nothing beyond
  EXPECT_EQ(Focused(), "6");
  Key(Key::Up);
  Key(Key::Right);
  Key(Key::Right);
  Key(Key::Right);
  Key(Key::Right);
  Key(Key::Right);
  EXPECT_EQ(Focused(), "5");
  Key(Key::Right);  // out of the grid to the button beside it
  EXPECT_EQ(Focused(), "Equip");
  Key(Key::Enter);
  EXPECT_EQ(clicked, "Equip");
  Key(Key::Left);  // back into the grid, to the slot in line with the button
  EXPECT_EQ(Focused(), "5");
  Key(Key::Enter);
  EXPECT_EQ(clicked, "5");
}

// 132 slots are 22 rows in a viewport of little more than two: every step keeps the selected
// slot in view, down to the last and up again to the first.
TEST_F(FocusTest, TheListScrollsToKeepTheSelectionInView) {
  MakeSlots(132);
  Frame();
  for (int row = 1; row < 22; ++row) {
    Key(Key::Down);
    ASSERT_EQ(Focused(), std::to_string(row * 6));
    EXPECT_TRUE(SlotShows(row * 6)) << "row " << row;
  }
  EXPECT_FLOAT_EQ(list->scroll().y, list->MaxScroll().y);
  Key(Key::Down);
  EXPECT_EQ(Focused(), "126");
  for (int row = 20; row >= 0; --row) {
    Key(Key::Up);
    ASSERT_EQ(Focused(), std::to_string(row * 6));
    EXPECT_TRUE(SlotShows(row * 6)) << "row " << row;
  }
  EXPECT_FLOAT_EQ(list->scroll().y, 0.0f);
}

TEST_F(FocusTest, AHeldArrowRepeatsAfterADelay) {
  MakeSlots(20);
  Frame();
  Input::SetKey(Key::Right, true);
  Frame();
  EXPECT_EQ(Focused(), "1");
  // 0.4 s at 60 frames a second, less one frame: no repeat yet.
  for (int i = 0; i < 22; ++i) Frame();
  EXPECT_EQ(Focused(), "1");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Focused(), "2");
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(Focused(), "3");
  Input::SetKey(Key::Right, false);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Focused(), "3");
}

// Slots rebuilt (a page change) hand the selection to the one now in the same place; the
// selection never points at a removed slot.
TEST_F(FocusTest, ARebuiltSlotTakesOverTheSelection) {
  MakeSlots(12);
  Frame();
  Key(Key::Down);
  Key(Key::Right);
  ASSERT_EQ(Focused(), "7");
  for (std::size_t i = 0; i < folder->ChildCount(); ++i) folder->Child(i).Remove();
  MakeSlots(8);
  Frame();
  EXPECT_EQ(Focused(), "7");
  EXPECT_FALSE(ui().focus().focused()->gameObject().IsRemoved());
  for (std::size_t i = 0; i < folder->ChildCount(); ++i) folder->Child(i).Remove();
  MakeSlots(3);  // fewer: the last one
  Frame();
  EXPECT_EQ(Focused(), "2");
  Key(Key::Enter);
  EXPECT_EQ(clicked, "2");
}

// A box over the window takes the keys; when it closes the window's selection comes back.
TEST_F(FocusTest, ADialogOverTheWindowTakesTheKeysAndGivesThemBack) {
  MakeSlots(12);
  GameObject& dialog = Box("Dialog", *window, {300, 200, 600, 300});
  dialog.AddComponent<Image>();
  dialog.AddComponent<FocusScope>();
  GameObject& ok = Box("Ok", dialog, {200, 200, 200, 80});
  ok.AddComponent<Image>();
  ok.AddComponent<Button>().onClick.AddListener([&dialog] { dialog.SetActive(false); });
  dialog.SetActive(false);
  Frame();
  Key(Key::Right);
  Key(Key::Right);
  ASSERT_EQ(Focused(), "2");
  dialog.SetActive(true);
  Frame();
  EXPECT_EQ(Focused(), "Ok");
  Key(Key::Left);  // nothing else in the dialog
  EXPECT_EQ(Focused(), "Ok");
  Key(Key::Enter);
  EXPECT_FALSE(dialog.activeSelf());
  Frame();
  EXPECT_EQ(Focused(), "2");
  EXPECT_TRUE(Actions::MenuOpen());
}

TEST_F(FocusTest, ThePadStepsAndConfirmsAndAPointerPressHidesTheFrame) {
  MakeSlots(12);
  Frame();
  Input::SetPadAxes({0.0f, -1.0f});  // the stick down
  Frame();
  Input::SetPadAxes({});
  Frame();
  EXPECT_EQ(Focused(), "6");
  Input::SetPadButton(PadButton::A, true);
  Frame();
  Input::SetPadButton(PadButton::A, false);
  Frame();
  EXPECT_EQ(clicked, "6");
  EXPECT_TRUE(ui().focus().frame_shown());
  Tap({1050, 150});  // the mouse on the button
  EXPECT_EQ(clicked, "Equip");
  EXPECT_FALSE(ui().focus().frame_shown());
}

TEST_F(FocusTest, AButtonThatCannotBeUsedIsSkipped) {
  MakeSlots(6);
  folder->FindChild("1")->GetComponent<Button>()->SetInteractable(false);
  Frame();
  Key(Key::Right);
  EXPECT_EQ(Focused(), "2");  // over the one that cannot be used to the next in line
}

}  // namespace
}  // namespace engine
