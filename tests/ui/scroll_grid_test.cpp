/*
 * Lays out numbered slots in a grid inside a scrolling viewport and checks, in canvas coordinates,
 * where they land and how wheel, drag and tap act on them. The grid sizes the content from its
 * active slots, and the list derives its scroll range from how far the content exceeds the
 * viewport. Each test runs a frame after making its slots and before reading a rect, since layout
 * happens there. Clicks are observed through one shared index that the slots' listeners write.
 */
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

// An inventory-like window: a 600 x 400 viewport at (200, 100) over a content folder laid out as
// a grid of 100 x 100 cells, 10 apart, 5 columns, 20 of padding all round.
class ScrollGridTest : public UiSceneTest {
 protected:
  // The content starts at the viewport's corner with zero height, which the grid is expected to
  // fill in. With the padding of 20, slot 0 lands at (220, 120) on the canvas.
  ScrollGridTest() {
    GameObject& viewport = Box("Viewport", canvas(), {200, 100, 600, 400});
    viewport.AddComponent<Image>();
    list = &viewport.AddComponent<ScrollList>();
    GameObject& folder = Box("Content", viewport, {0, 0, 600, 0});
    grid = &folder.AddComponent<GridLayout>();
    grid->cell_size = {100, 100};
    grid->spacing = {10, 10};
    grid->columns = 5;
    grid->padding = {20, 20, 20, 20};
    list->SetContent(*folder.GetComponent<UiRect>());
    content = &folder;
  }

  // Slots as a window makes them: one object per slot, named with its index.
  void MakeSlots(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& slot = scene_.CreateObject(std::to_string(i), content);
      slot.AddComponent<UiRect>();
      slot.AddComponent<Image>();
      // The index is captured by value, so each slot reports its own number and not the loop's
      // last one.
      slot.AddComponent<Button>().onClick.AddListener([this, i] { last_clicked = i; });
    }
  }
  // Dereferences the lookup without a check, so the slot must still exist.
  RectF SlotRect(int i) { return content->FindChild(std::to_string(i))->GetComponent<UiRect>()->CanvasRect(); }

  ScrollList* list = nullptr;
  GridLayout* grid = nullptr;
  GameObject* content = nullptr;
  // Slot indices start at 0, so -1 means nothing has been clicked.
  int last_clicked = -1;
};

TEST_F(ScrollGridTest, ThirtySlotsInFiveColumns) {
  MakeSlots(30);
  Frame();
  for (int i = 0; i < 30; ++i) {
    const RectF r = SlotRect(i);
    // Cell plus spacing makes a step of 110. Slot 7 is in column 2 of row 1, which puts it at x =
    // 440 and y = 230.
    EXPECT_FLOAT_EQ(r.x, 200.0f + 20.0f + static_cast<float>(i % 5) * 110.0f) << "slot " << i;
    EXPECT_FLOAT_EQ(r.y, 100.0f + 20.0f + static_cast<float>(i / 5) * 110.0f) << "slot " << i;
    EXPECT_FLOAT_EQ(r.w, 100.0f);
    EXPECT_FLOAT_EQ(r.h, 100.0f);
  }
  // Six rows: 20 + 6 x 100 + 5 x 10 + 20.
  const RectF c = content->GetComponent<UiRect>()->CanvasRect();
  EXPECT_FLOAT_EQ(c.w, 20.0f + 5 * 100.0f + 4 * 10.0f + 20.0f);
  EXPECT_FLOAT_EQ(c.h, 690.0f);
  // 690 of content less 400 of viewport. The width is 580 in a 600-wide viewport, so sideways
  // there is nothing to scroll.
  EXPECT_FLOAT_EQ(list->MaxScroll().y, 290.0f);
  EXPECT_FLOAT_EQ(list->MaxScroll().x, 0.0f);
}

TEST_F(ScrollGridTest, HiddenAndRemovedSlotsLeaveNoGap) {
  MakeSlots(3);
  content->FindChild("0")->SetActive(false);
  content->FindChild("1")->Remove();
  Frame();
  // One active slot is left, so one row remains: 20 + 100 + 20. It takes the first cell at x =
  // 220.
  EXPECT_FLOAT_EQ(content->GetComponent<UiRect>()->CanvasRect().h, 140.0f);
  EXPECT_FLOAT_EQ(SlotRect(2).x, 220.0f);
}

TEST_F(ScrollGridTest, TheWindowSettingTheContentSizeToZeroLeavesItToTheGrid) {
  MakeSlots(10);
  // Ten slots make two rows, so the grid must restore the height to 20 + 2 x 100 + 10 + 20 = 250.
  content->GetComponent<UiRect>()->size_delta = {0, 0};
  Frame();
  EXPECT_FLOAT_EQ(content->GetComponent<UiRect>()->CanvasRect().h, 250.0f);
}

TEST_F(ScrollGridTest, TheWheelScrollsWithinTheContent) {
  MakeSlots(30);
  Frame();
  // The pointer is put inside the viewport before the wheel turns. One step scrolls 80, ten more
  // would reach 880 and stop at 290, and the large turn back stops at 0.
  Input::SetPointerPosition({400, 300});
  Input::AddWheel(-1.0f);  // toward the user: further down
  Frame();
  EXPECT_FLOAT_EQ(list->scroll().y, 80.0f);
  EXPECT_FLOAT_EQ(SlotRect(0).y, 120.0f - 80.0f);
  Input::AddWheel(-10.0f);
  Frame();
  EXPECT_FLOAT_EQ(list->scroll().y, 290.0f);
  Input::AddWheel(100.0f);
  Frame();
  EXPECT_FLOAT_EQ(list->scroll().y, 0.0f);
}

TEST_F(ScrollGridTest, DraggingMovesTheContentWithThePointerAndStopsAtTheEnds) {
  MakeSlots(30);
  Frame();
  Press({435, 400});  // in the gap between two slots
  // Content follows the pointer, so moving up by 100 scrolls down by 100. The next moves would
  // give 900 and -600, which are held to 290 and 0.
  MoveTo({435, 300});
  EXPECT_FLOAT_EQ(list->scroll().y, 100.0f);
  MoveTo({435, -500});
  EXPECT_FLOAT_EQ(list->scroll().y, 290.0f);
  MoveTo({435, 1000});
  EXPECT_FLOAT_EQ(list->scroll().y, 0.0f);
  Release({435, 1000});
}

TEST_F(ScrollGridTest, ATapOnASlotClicksItButADragScrollsInstead) {
  MakeSlots(30);
  Frame();
  Tap({280, 180});  // slot 0
  EXPECT_EQ(last_clicked, 0);
  Press({390, 180});  // slot 1
  MoveTo({390, 170});  // small wobble: still a tap
  MoveTo({390, 100});  // now a drag of the list, from here on
  MoveTo({390, 40});
  Release({390, 40});
  EXPECT_EQ(last_clicked, 0);
  // A press on a slot scrolls only from the point where the list took over the drag, so 100 - 40 =
  // 60 and not the full 140 from the press. Slot 1 must not click, or the index would read 1.
  EXPECT_FLOAT_EQ(list->scroll().y, 60.0f);
}

TEST_F(ScrollGridTest, SlotsScrolledOutOfTheViewportCannotBeTapped) {
  MakeSlots(30);
  Frame();
  // Slot 25 (row 5) lies below the viewport's bottom at y = 500.
  const RectF r = SlotRect(25);
  ASSERT_GE(r.y, 500.0f);
  Tap({r.x + 50, r.y + 50});
  EXPECT_EQ(last_clicked, -1);
  // Slot 25 moves from y = 670 up to 380, inside the viewport. Its rect is read again after the
  // frame because the old one is out of date.
  list->SetScroll({0, 290});
  Frame();
  const RectF shown = SlotRect(25);
  Tap({shown.x + 50, shown.y + 50});
  EXPECT_EQ(last_clicked, 25);
}

TEST_F(ScrollGridTest, RemovingSlotsPullsTheScrollBack) {
  MakeSlots(30);
  Frame();
  list->SetScroll({0, 290});
  for (int i = 10; i < 30; ++i) content->FindChild(std::to_string(i))->Remove();
  // The check comes after two frames, so the scroll need not be pulled back in the same frame that
  // shrinks the content.
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(list->scroll().y, 0.0f);  // 250 high in a 400-high viewport
}

TEST_F(ScrollGridTest, AContentSmallerThanTheViewportNeverMoves) {
  MakeSlots(5);
  Frame();
  Input::SetPointerPosition({400, 300});
  Input::AddWheel(-3.0f);
  Frame();
  EXPECT_FLOAT_EQ(list->scroll().y, 0.0f);
  EXPECT_FLOAT_EQ(SlotRect(0).y, 120.0f);
}

TEST_F(ScrollGridTest, AHorizontalList) {
  list->vertical = false;
  list->horizontal = true;
  grid->columns = 12;
  MakeSlots(12);
  Frame();
  // 20 + 12 x 100 + 11 x 10 + 20 = 1350 wide in a 600-wide viewport.
  EXPECT_FLOAT_EQ(list->MaxScroll().x, 750.0f);
  // Presses below the single row, which ends at y = 220, so no slot is hit and the full 300
  // counts. The 20 of vertical movement must be ignored because that axis is off.
  Press({700, 300});
  MoveTo({400, 320});
  EXPECT_FLOAT_EQ(list->scroll().x, 300.0f);
  EXPECT_FLOAT_EQ(list->scroll().y, 0.0f);
  Release({400, 320});
}

}  // namespace
}  // namespace engine
