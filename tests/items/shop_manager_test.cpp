/*
 * Drives the shop window through its pages, its selection event and its purchase button, and
 * checks the listed goods, the gold, the bag, the alerts and the sounds. The fixture builds the
 * window by hand from plain objects and a registered slot template, and keeps it hidden until a
 * test calls Show(). A purchase takes two steps: the event names the code, then the button buys
 * it. Tests set gold and slots first and read the outcome from the shared player and inventory
 * data.
 */
#include <string>
#include <vector>

#include "items/shop_manager.h"
#include "platform/core/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "progression/progression_fixture.h"
#include "shell/audio_clip_names.h"
#include "shell/select_item_slot.h"

namespace dotori::progression_test {
namespace {

constexpr const char* kSlotTemplate = "Test/ShopSlot";

// A goods slot as the window reads it: the picture under the first child, then name and price.
void BuildSlot(GameObject& slot) {
  // The window finds these objects by position, not by name, so the order of creation matters.
  // Name must be the slot's second child and Price its third.
  engine::Scene& scene = slot.scene();
  GameObject& holder = scene.CreateObject("Holder", &slot);
  // Takes the holder's first place, so that Picture is its second child.
  scene.CreateObject("Frame", &holder);
  scene.CreateObject("Picture", &holder).AddComponent<engine::Image>();
  scene.CreateObject("Name", &slot).AddComponent<engine::Label>();
  scene.CreateObject("Price", &slot).AddComponent<engine::Label>();
}

class ShopTest : public ProgressionTest {
 protected:
  ShopTest() {
    // Registered under the name that slot_template gets below; the window builds its slots from
    // it.
    engine::Templates::Register(kSlotTemplate, BuildSlot);
    window = &scene.CreateObject("ShopWindow");
    // Hidden while the fields are filled in, so that the window first becomes active with all its
    // references set.
    window->SetActive(false);
    shop = &window->AddComponent<ShopManager>();
    shop->slot_template = kSlotTemplate;
    folder = &scene.CreateObject("Content", window);
    shop->content_folder = folder->Ref();
    goods = &scene.CreateObject("Goods", window);
    // Starts hidden, so a test can see a page change switch it on.
    goods->SetActive(false);
    shop->shop_list.push_back(goods->Ref());
    shop->gold_text = NewLabel("Gold");
    shop->select_item_name = NewLabel("Name");
    shop->select_item_explain = NewLabel("Explain");
    dialog = &scene.CreateObject("Dialog", window);
    dialog->SetActive(false);
    shop->dialog = dialog->Ref();
    shop->dialog_text = NewLabel("DialogText");
  }

  void Show() {
    window->SetActive(true);
    Frame();
  }
  // The codes the folder lists, once the frame has removed the slots it replaced.
  std::vector<int> Listed() {
    Frame();
    std::vector<int> codes;
    // Slots are named after their item codes, so a name that is not a number would make stoi
    // throw.
    for (std::size_t i = 0; i < folder->ChildCount(); ++i) codes.push_back(std::stoi(folder->Child(i).name()));
    return codes;
  }
  static std::string Text(const engine::ComponentRef<engine::Label>& label) { return label.Get()->text(); }
  std::string Alert() const { return dialog->activeSelf() ? shop->dialog_text.Get()->text() : ""; }
  // Null when the bag holds no such item.
  const ItemData* Held(int code) const { return data->inventory_data.item_dict.Find(code); }
  void Buy(int code) {
    // Stands in for a click on a slot. The tests show the window before they buy.
    SelectItemSlot::SendSelectData.Raise(code);
    shop->PurchaseButton();
  }

  GameObject* window = nullptr;
  ShopManager* shop = nullptr;
  GameObject* folder = nullptr;
  GameObject* goods = nullptr;
  GameObject* dialog = nullptr;

 private:
  engine::ComponentRef<engine::Label> NewLabel(const std::string& name) {
    auto& label = scene.CreateObject(name, window).AddComponent<engine::Label>();
    return label.RefAs(&label);
  }
};

TEST_F(ShopTest, ThePagesListTheItemsForSaleOfTheirTypesInCatalogOrder) {
  Show();
  EXPECT_EQ(shop->page_num, 1);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3}));
  shop->SelectPageButton(2);
  EXPECT_TRUE(goods->activeSelf());
  // Scrolls and the 2000 codes share this page. 1003 and the other gaps are items not for sale.
  EXPECT_EQ(Listed(), (std::vector<int>{1001, 1002, 1004, 1005, 1007, 1008, 1010, 1011, 1014, 1015, 1016, 1017, 2001,
                                        2002, 2003, 2005}));
  // Opening the window listed page 1 without a sound; the single click comes from the page button.
  EXPECT_EQ(PlayCount(clips::kClick), 1);
  // The flags decide: a scroll put on sale joins its page, a potion taken off leaves its page.
  data->item_dict.at(1003).is_sale = true;
  data->item_dict.at(2).is_sale = false;
  shop->SelectPageButton(2);
  // The 16 codes above and 1003 make 17.
  EXPECT_EQ(Listed().size(), 17u);
  shop->SelectPageButton(1);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3}));
}

TEST_F(ShopTest, ASlotShowsItsPictureNameAndPrice) {
  Show();
  GameObject& slot = folder->Child(0);
  EXPECT_EQ(slot.name(), "1");
  EXPECT_EQ(slot.Child(0).Child(1).GetComponent<engine::Image>()->sprite(), "Images/Item/0001");
  EXPECT_EQ(slot.Child(1).GetComponent<engine::Label>()->text(), "빨간 포션");
  EXPECT_EQ(slot.Child(2).GetComponent<engine::Label>()->text(), "50 G");
  // Hidden, the window takes its slots away.
  window->SetActive(false);
  EXPECT_TRUE(Listed().empty());
}

TEST_F(ShopTest, ExactlyThePriceBuysOnePieceAndLeavesNoGold) {
  // The price is 50, so this is the smallest amount that still buys.
  Player().gold = 50;
  Show();
  Buy(1);
  ASSERT_NE(Held(1), nullptr);
  EXPECT_EQ(Held(1)->count, 1);
  EXPECT_EQ(Held(1)->name, "빨간 포션");
  EXPECT_EQ(Player().gold, 0);
  EXPECT_EQ(PlayCount(clips::kPurchase), 1);
  EXPECT_TRUE(Saved());
  // The gold label is read after one more frame, not straight after the purchase.
  Frame();
  EXPECT_EQ(Text(shop->gold_text), "0 G");
}

TEST_F(ShopTest, TooLittleGoldIsRefusedAndBuysNothing) {
  // One gold below the price.
  Player().gold = 49;
  Show();
  Buy(1);
  EXPECT_EQ(Alert(), "골드가 부족해ㅡㅡ");
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
  EXPECT_EQ(PlayCount(clips::kPurchase), 0);
  EXPECT_EQ(Held(1), nullptr);
  EXPECT_EQ(Player().gold, 49);
  EXPECT_FALSE(Saved());
}

TEST_F(ShopTest, WithEverySlotInUseAHeldStackGrowsButANewKindIsRefused) {
  Player().slot_count = 12;
  auto& held = data->inventory_data.item_dict;
  // Code 1 and the eleven codes below make 12 kinds, which fills the 12 slots. The copies keep
  // purchases from changing the counts of the catalog's own entries.
  held.Add(1, data->item_dict.at(1).DeepCopy());
  for (const int code : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011}) {
    held.Add(code, data->item_dict.at(code).DeepCopy());
  }
  Player().gold = 1000000;
  Show();
  Buy(1);
  EXPECT_EQ(Held(1)->count, 2);
  Buy(2);
  EXPECT_EQ(Alert(), "슬롯이 부족해ㅡㅡ");
  EXPECT_EQ(Held(2), nullptr);
  // Only the first purchase was paid for: the refused one cost nothing.
  EXPECT_EQ(Player().gold, 1000000 - 50);
  EXPECT_EQ(held.size(), 12u);
}

TEST_F(ShopTest, BuyingWithNothingSelectedAfterAPageChangeDoesNothing) {
  Player().gold = 1000;
  Show();
  SelectItemSlot::SendSelectData.Raise(3);
  EXPECT_EQ(Text(shop->select_item_name), "파란 포션");
  shop->SelectPageButton(2);
  // Changing the page drops the selection and sets it to -1. Without that, the button would still
  // buy item 3, which the new page does not list.
  EXPECT_EQ(shop->select_slot_num, -1);
  EXPECT_EQ(Text(shop->select_item_name), "");
  shop->PurchaseButton();
  EXPECT_EQ(data->inventory_data.item_dict.size(), 0u);
  EXPECT_EQ(Player().gold, 1000);
  EXPECT_EQ(PlayCount(clips::kPurchase), 0);
}

}  // namespace
}  // namespace dotori::progression_test
