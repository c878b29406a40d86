// A window as the game builds one: slots made from a template under a content folder when it is
// shown, destroyed when it is hidden, each slot named with its index and reporting its taps.
#include <string>
#include <vector>

#include "platform/core/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

constexpr const char* kSlotTemplate = "UiTest/InventorySlot";

// A slot: a frame with a button, its icon as the second child, the icon's count text under it.
void BuildSlot(GameObject& slot) {
  // The order in which children are made matters: Show() finds the icon as child 1 and the count
  // as the icon's child 0.
  Scene& scene = slot.scene();
  slot.AddComponent<UiRect>();
  slot.AddComponent<Image>();
  slot.AddComponent<Button>();
  scene.CreateObject("Frame", &slot).AddComponent<UiRect>().Stretch();
  GameObject& icon = scene.CreateObject("Icon", &slot);
  icon.AddComponent<UiRect>().Stretch(10, 10, 10, 10);
  icon.AddComponent<Image>().SetSprite("Images/Item/0000");
  GameObject& count = scene.CreateObject("Count", &icon);
  count.AddComponent<UiRect>().Stretch();
  count.AddComponent<Label>();
}

class SlotWindowTest : public UiSceneTest {
 protected:
  SlotWindowTest() {
    // The fixture is built anew for each test, while the template is registered through static
    // calls, so a later test in the same run can find the name already taken.
    if (!Templates::Has(kSlotTemplate)) Templates::Register(kSlotTemplate, BuildSlot);
    window = &Box("InventoryPopup", canvas(), {400, 100, 1100, 800});
    window->AddComponent<Image>();
    GameObject& viewport = Box("Viewport", *window, {50, 50, 1000, 500});
    auto& list = viewport.AddComponent<ScrollList>();
    content_folder = &Box("Content", viewport, {0, 0, 0, 0});
    auto& grid = content_folder->AddComponent<GridLayout>();
    grid.cell_size = {180, 180};
    grid.spacing = {20, 20};
    // Five cells of 180 with four gaps of 20 take 980, which fits the 1000-wide viewport.
    grid.columns = 5;
    list.SetContent(*content_folder->GetComponent<UiRect>());
  }

  // Adds to whatever is already there. Call Hide() and run a frame before showing again, or two
  // slots would share a name and the lists would no longer line up with the slot numbers.
  void Show(int slot_count) {
    window->SetActive(true);
    for (int i = 0; i < slot_count; ++i) {
      GameObject& slot = scene_.Instantiate(kSlotTemplate, content_folder);
      slot.SetName(std::to_string(i));
      slot.SetLocalScale({1, 1});
      // The reference is to the scene's object, so it outlives the loop. The name is read at the
      // tap, and it has to be a number for stoi to accept it.
      slot.GetComponent<Button>()->onClick.AddListener([this, &slot] { tapped.push_back(std::stoi(slot.name())); });
      item_img_list.push_back(slot.Child(1).GetComponent<Image>());
      item_count_list.push_back(slot.Child(1).Child(0).GetComponent<Label>());
    }
    content_folder->GetComponent<UiRect>()->size_delta = {0, 0};
  }
  void Hide() {
    // Counting upwards works only while a removed child keeps its place until later. If the count
    // shrank at once, every second slot would be skipped. The tests run a frame before they expect
    // zero children.
    for (std::size_t i = 0; i < content_folder->ChildCount(); ++i) content_folder->Child(i).Remove();
    // These point into components of the slots being removed, so they are dropped along with them.
    item_img_list.clear();
    item_count_list.clear();
    window->SetActive(false);
  }
  // Finds the slot by name, so it must exist, and the tests run a frame after Show() before
  // asking.
  Vec2 CentreOf(int i) {
    const RectF r = content_folder->FindChild(std::to_string(i))->GetComponent<UiRect>()->CanvasRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  GameObject* window = nullptr;
  GameObject* content_folder = nullptr;
  std::vector<Image*> item_img_list;
  std::vector<Label*> item_count_list;
  std::vector<int> tapped;
};

TEST_F(SlotWindowTest, SlotsAreMadeLaidOutTappedAndDestroyed) {
  Show(12);
  Frame();
  EXPECT_EQ(content_folder->ChildCount(), 12u);
  // Slot 7: second row, third column.
  const Vec2 c = CentreOf(7);
  // The offsets of window and viewport, 200 for each step (cell and gap), then half a cell: 940
  // across and 440 down.
  EXPECT_FLOAT_EQ(c.x, 400 + 50 + 2 * 200 + 90);
  EXPECT_FLOAT_EQ(c.y, 100 + 50 + 1 * 200 + 90);
  Tap(c);
  Tap(CentreOf(0));
  EXPECT_EQ(tapped, (std::vector<int>{7, 0}));

  item_img_list[3]->SetSprite("Images/Item/0004");
  item_count_list[3]->SetText("x5");
  EXPECT_EQ(content_folder->FindChild("3/Icon/Count")->GetComponent<Label>()->text(), "x5");

  Hide();
  Frame();
  EXPECT_EQ(content_folder->ChildCount(), 0u);
  Tap(c);
  EXPECT_EQ(tapped.size(), 2u);
}

TEST_F(SlotWindowTest, ShowingAgainMakesTheNewNumberOfSlots) {
  Show(12);
  Frame();
  Hide();
  Frame();
  Show(17);
  Frame();
  EXPECT_EQ(content_folder->ChildCount(), 17u);
  // Four rows of 180 with 20 between: 780 high in a 500-high viewport.
  EXPECT_FLOAT_EQ(content_folder->GetComponent<UiRect>()->CanvasRect().h, 780.0f);
  auto* list = scene_.Find("Canvas/InventoryPopup/Viewport")->GetComponent<ScrollList>();
  // 780 of content less 500 of viewport.
  EXPECT_FLOAT_EQ(list->MaxScroll().y, 280.0f);
}

TEST_F(SlotWindowTest, HidingAndRemovingInTheSameFrameAsATapIsSafe) {
  Show(5);
  Frame();
  auto* first = content_folder->FindChild("0")->GetComponent<Button>();
  // Added after the slot's own listener, so the button is removed from inside its own click event.
  first->onClick.AddListener([this] { Hide(); });
  Tap(CentreOf(0));
  EXPECT_EQ(tapped, (std::vector<int>{0}));
  Frame();
  EXPECT_EQ(content_folder->ChildCount(), 0u);
  EXPECT_FALSE(window->activeSelf());
}

}  // namespace
}  // namespace engine
